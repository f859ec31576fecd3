/*
 * Shows accounting inconsistencies in a grid and builds a printable report over the same query.
 * The constructor sets the query text, binds the grid to it through the data source and finally
 * calls montaRelatorio, which lays out the page header, detail and footer bands. The query is not
 * opened here. Grid and report share its rows, but the grid shows a shortened description while
 * the report prints the full one.
 */
#include "C_ProcessarContabilizacaoInconsistencia.h"

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/report/Report.h"
#include "platform/ui/Controls.h"
#include "platform/ui/CxGrid.h"

#include <QVBoxLayout>

TCF_ProcessarContabilizacaoInconsistencia::TCF_ProcessarContabilizacaoInconsistencia(QWidget* owner)
    : TF_Single_Form5(owner), B_Imprime(addToolButton(QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
                                                      QStringLiteral("Imprimir o relatório"))),
      Q_Inconsistencia(new db::Query(this)), DS_Inconsistencia(new db::DataSource(Q_Inconsistencia, this)),
      cxGrid1(new ui::CxGrid(ClientArea)),
      cxGrid1DBTableView1(cxGrid1->createTableView("cxGrid1DBTableView1")) {
    setObjectName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    setWindowTitle(QStringLiteral("Inconsistências Contábeis"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    resize(780, 420);
    Q_Inconsistencia->setObjectName(QStringLiteral("Q_Inconsistencia"));
    // i.* keeps the full descricao_erro for the report, and the substr adds its first 250
    // characters as descricao for the grid.
    Q_Inconsistencia->sql().add(QStringLiteral("SELECT i.*, substr(i.descricao_erro, 1, 250) descricao"));
    Q_Inconsistencia->sql().add(QStringLiteral("  FROM vorta_fis.inconsistencia_contabilizacao i"));
    Q_Inconsistencia->sql().add(QStringLiteral(" ORDER BY i.data, i.especie"));
    DS_Inconsistencia->setObjectName(QStringLiteral("DS_Inconsistencia"));
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1DBTableView1->setDataSource(DS_Inconsistencia);
    // Captions are read as UTF-8 because they contain accents; field names are plain ASCII, for
    // which Latin-1 is enough.
    const auto column = [](const char* field, const char* caption, int width) {
        ui::CxGridColumn c;
        c.fieldName = QString::fromLatin1(field);
        c.caption = QString::fromUtf8(caption);
        c.width = width;
        c.headerAlignment = Qt::AlignHCenter | Qt::AlignVCenter;
        return c;
    };
    ui::CxGridColumn empresa = column("CODIGO_EMPRESA", "Empresa", 70);
    // Counts rows: company codes are identifiers, so a sum of them would mean nothing.
    empresa.footerKind = ui::SummaryKind::Count;
    empresa.footerFormat = QStringLiteral("Total: 0");
    cxGrid1DBTableView1->setColumns({empresa, column("DATA", "Data", 90), column("CHAVE", "Chave", 80),
                                     column("ESPECIE", "Espécie", 100), column("DOCUMENTO", "Documento", 110),
                                     column("DESCRICAO", "Descrição", 320)});
    cxGrid1DBTableView1->setFooterVisible(true);
    ClientLayout->addWidget(cxGrid1);
    montaRelatorio();
}

TCF_ProcessarContabilizacaoInconsistencia::~TCF_ProcessarContabilizacaoInconsistencia() = default;

// Positions in millimetres on a portrait A4 page with 10 mm margins.
void TCF_ProcessarContabilizacaoInconsistencia::montaRelatorio() {
    // relatorio_ owns the report, while Relatorio is a plain pointer to the same object and must
    // not be deleted.
    relatorio_ = std::make_unique<report::Report>();
    Relatorio = relatorio_.get();
    Relatorio->title = QStringLiteral("Relação Inconsistências Contabilização");
    Relatorio->setDataSet(Q_Inconsistencia);
    // Returns the label it adds, so the caller can adjust it further, as the title's font size is
    // below, or keep it in a member.
    const auto texto = [](report::Band& band, const QRectF& box, const QString& caption, bool bold = false,
                          Qt::Alignment alignment = Qt::AlignLeft) {
        auto* l = band.add<report::Label>({}, box);
        l->caption = caption;
        l->font.setBold(bold);
        l->alignment = alignment;
        return l;
    };
    const auto regua = [](report::Band& band, double top) {
        // The line spans the printable width: 210 mm of A4 less two margins of 10 mm leaves 190.
        band.add<report::Line>({}, QRectF(0, top, 190, 0));
    };

    report::Band& cabecalho = Relatorio->pageHeader();
    // The header fills its 31 mm from the top down: title to 8, line at 9, company from 11 to 16,
    // period from 16 to 21, line at 23, column headings from 24.5 to 29.5 and a closing line at
    // 30. Moving one part means checking the others.
    cabecalho.height = 31;
    auto* titulo =
        texto(cabecalho, {0, 0, 190, 8}, QStringLiteral("Relação Inconsistências Contabilização"), true);
    titulo->font.setPointSizeF(13);
    regua(cabecalho, 9);
    texto(cabecalho, {0, 11, 17, 5}, QStringLiteral("Empresa:"), true, Qt::AlignRight);
    // This label and the period label are created without text and kept in members, so their
    // captions can be set later.
    pplbEmpresa = texto(cabecalho, {19, 11, 150, 5}, {});
    pplbEmpresa->name = QStringLiteral("pplbEmpresa");
    texto(cabecalho, {0, 16, 17, 5}, QStringLiteral("Período:"), true, Qt::AlignRight);
    pplbPeriodo = texto(cabecalho, {19, 16, 100, 5}, {});
    pplbPeriodo->name = QStringLiteral("pplbPeriodo");
    regua(cabecalho, 23);

    // Column: heading, field, left, width, right-aligned, display format.
    const struct {
        const char* heading;
        const char* field;
        double left, width;
        bool right;
        const char* format;
    } colunas[] = {
        {"Empresa", "CODIGO_EMPRESA", 0, 15, true, ""}, {"Data", "DATA", 19, 18, false, "dd/mm/yyyy"},
        {"Chave", "CHAVE", 38, 16, true, ""},           {"Espécie", "ESPECIE", 58, 18, false, ""},
        {"Documento", "DOCUMENTO", 77, 26, false, ""},  {"Descrição", "DESCRICAO_ERRO", 105, 85, false, ""},
    };
    report::Band& detalhe = Relatorio->detail();
    detalhe.height = 4.5;
    // Each entry yields a heading in the page header and a field in the detail band with the same
    // left edge, width and alignment, so they line up. Columns must not overlap or pass 190 mm;
    // the last one starts at 105 and is 85 wide, ending exactly there.
    for (const auto& c : colunas) {
        const Qt::Alignment alignment = c.right ? Qt::AlignRight : Qt::AlignLeft;
        texto(cabecalho, {c.left, 24.5, c.width, 5}, QString::fromUtf8(c.heading), true, alignment);
        auto* campo = detalhe.add<report::DataField>(QString::fromLatin1(c.field), {c.left, 0.5, c.width, 4});
        campo->fieldName = QString::fromLatin1(c.field);
        campo->displayFormat = QString::fromLatin1(c.format);
        campo->alignment = alignment;
    }
    // Finds the field by the name the loop gave it, which is its column name, so renaming that
    // column in the table requires the same change here. The casts hold because the loop adds only
    // DataField objects to this band.
    auto* descricao = detalhe.find(u"DESCRICAO_ERRO");
    static_cast<report::DataField*>(descricao)->wordWrap = true;
    // With wrapping and stretching on, a long description continues on further lines instead of
    // being limited to the 4 mm height set in the loop.
    static_cast<report::DataField*>(descricao)->stretch = true;
    regua(cabecalho, 30);

    report::Band& rodape = Relatorio->pageFooter();
    rodape.height = 8;
    regua(rodape, 1);
    texto(rodape, {0, 2.5, 80, 4.5}, QStringLiteral("VORTA - Sistemas Corporativos"));
    texto(rodape, {112, 2.5, 15, 4.5}, QStringLiteral("Emissão:"), false, Qt::AlignRight);
    auto* emissao = rodape.add<report::SystemField>(QStringLiteral("Emissao"), {128, 2.5, 22, 4.5});
    emissao->kind = report::SystemField::Kind::Date;
    emissao->displayFormat = QStringLiteral("dd/mm/yyyy");
    texto(rodape, {160, 2.5, 12, 4.5}, QStringLiteral("Pag.:"), false, Qt::AlignRight);
    // Starts at 173 and is 17 wide, so it ends at the right edge of 190, level with the lines.
    auto* pagina = rodape.add<report::SystemField>(QStringLiteral("Pagina"), {173, 2.5, 17, 4.5});
    pagina->kind = report::SystemField::Kind::PageNumber;
}
