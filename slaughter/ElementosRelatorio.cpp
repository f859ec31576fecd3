/*
 * Puts labels, data fields, rules and column lists onto report bands, and creates the queries
 * those fields read. The list builders go through the single-element ones, which settle font, box
 * and vertical centring. No query is opened here: a field only keeps the pointer to its query,
 * which therefore has to live as long as the report is used. The last step shows a filled report
 * in the preview window and destroys that window afterwards.
 */
#include "ElementosRelatorio.h"

#include "framework/U_Preview.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"

#include <QScopeGuard>

namespace slaughter::elementos {

QFont fonte(double pontos, bool negrito) {
    QFont f = report::defaultFont();
    f.setPointSizeF(pontos);
    f.setBold(negrito);
    return f;
}

report::Label* rotulo(report::Band& banda, const QRectF& caixa, const QString& texto, double pontos,
                      Qt::Alignment alinhamento, bool negrito) {
    auto* l = banda.add<report::Label>({}, caixa);
    l->caption = texto;
    l->font = fonte(pontos, negrito);
    l->alignment = alinhamento | Qt::AlignVCenter;
    return l;
}

// The field name also serves as the element's name. Nothing is read here, so dados may still be
// closed.
report::DataField* campo(report::Band& banda, db::Query* dados, const QString& nome, const QRectF& caixa,
                         double pontos, Qt::Alignment alinhamento, const QString& formato, bool negrito) {
    auto* f = banda.add<report::DataField>(nome, caixa);
    f->dataSet = dados;
    f->fieldName = nome;
    f->displayFormat = formato;
    f->font = fonte(pontos, negrito);
    f->alignment = alinhamento | Qt::AlignVCenter;
    return f;
}

void regua(report::Band& banda, double y, double largura) {
    banda.add<report::Line>({}, {0, y, largura, 0});
}

// The query is created under owner and comes back closed, with its parameters still to be set.
db::Query* consulta(QObject* owner, const char* nome, const QStringList& sql) {
    auto* q = new db::Query(owner);
    q->setObjectName(QLatin1String(nome));
    q->sql().setLines(sql);
    return q;
}

void colunas(report::Band& titulos, double y, report::Band& linha, db::Query* dados,
             std::initializer_list<Coluna> lista, bool negrito) {
    for (const Coluna& c : lista) {
        const Qt::Alignment a = c.numero ? Qt::AlignRight : Qt::AlignLeft;
        // A null heading leaves the title band alone while the value is still placed, as for a
        // description that stands beside its code.
        if (c.titulo)
            rotulo(titulos, {c.x, y, c.largura, 4}, QString::fromUtf8(c.titulo), 7, a, true);
        campo(linha, dados, QString::fromUtf8(c.campo), {c.x, 0, c.largura, 4}, 7, a,
              QString::fromLatin1(c.formato), negrito);
    }
}

void rotulados(report::Band& banda, db::Query* dados, std::initializer_list<Rotulado> lista,
               double larguraRotulo, bool negrito) {
    for (const Rotulado& c : lista) {
        rotulo(banda, {c.x, c.y, larguraRotulo, 4}, QString::fromUtf8(c.rotulo), 7, Qt::AlignRight, true);
        // One millimetre parts caption and value: at x 0 with a caption 18 wide, the value starts
        // at 19.
        campo(banda, dados, QString::fromLatin1(c.campo), {c.x + larguraRotulo + 1, c.y, c.largura, 4}, 7,
              Qt::AlignLeft, QString::fromLatin1(c.formato), negrito);
    }
}

void mostraNoPreview(QWidget* owner, report::Report& relatorio, bool temDados) {
    if (!temDados) {
        ui::recusa(QStringLiteral("Não há dados para impressão do relatório!"), ui::MsgType::Information);
    }
    F_Preview = new TF_Preview(owner);
    // Reads the global pointer at scope exit, so the window is deleted also when Execute throws,
    // and before the caller's report goes away.
    const auto libera = qScopeGuard([] { delete F_Preview.data(); });
    F_Preview->Execute(relatorio);
}

report::Label* rodape(report::Report& r, double largura, const QString& texto) {
    report::Band& b = r.pageFooter();
    b.height = 6;
    regua(b, 0.5, largura);
    rotulo(b, {0, 1.2, 60, 4}, texto, 7);
    report::Label* usuario = rotulo(b, {62, 1.2, 50, 4}, {}, 7);
    usuario->name = QStringLiteral("ppLabelUsuario");
    rotulo(b, {114, 1.2, 14, 4}, QStringLiteral("Emissão:"), 7, Qt::AlignRight, true);
    auto* emissao = b.add<report::SystemField>(QStringLiteral("ppSystemVariableEmissao"), {129, 1.2, 28, 4});
    emissao->displayFormat = QStringLiteral("dd/mm/yyyy hh:nn");
    emissao->font = fonte(7);
    emissao->alignment = Qt::AlignLeft | Qt::AlignVCenter;
    rotulo(b, {158, 1.2, 10, 4}, QStringLiteral("Pag.:"), 7, Qt::AlignRight, true);
    // Takes what the width leaves: 190 - 168.5 gives 21.5 mm, so largura has to exceed 168.5.
    auto* pagina = b.add<report::SystemField>(QStringLiteral("ppSystemVariablePagina"),
                                              {168.5, 1.2, largura - 168.5, 4});
    pagina->kind = report::SystemField::Kind::PageNumberOfCount;
    pagina->font = fonte(7);
    pagina->alignment = Qt::AlignLeft | Qt::AlignVCenter;
    return usuario;
}

} // namespace slaughter::elementos
