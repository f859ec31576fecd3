/*
 * Builds the data-bound controls of the dialog's bank pages and lays them out in captioned rows.
 * The single-control builders create a widget under a Qt parent, which owns it, give it its object
 * name and bind it to a column of the row. The row builders combine these, hand the controls to
 * linha and return the pointers so that the page can wire them later. The lists at the end pair
 * captions with stored codes by position.
 */
#include "Montagem.h"
#include "payables/Modalidade_CodBarras.h"

#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"

namespace montagem {

void linha(QWidget* pagina, const QString& rotulo, std::initializer_list<QWidget*> controles) {
    linhaPagina(pagina, rotulo, QList<QWidget*>(controles));
}

ui::DBEdit* edit(QWidget* pai, const char* nome, db::DataSource* ds, const char* campo, int largura) {
    auto* e = nomeia(new ui::DBEdit(pai), nome);
    e->setDataSource(ds);
    e->setDataField(QString::fromLatin1(campo));
    // With 0 the maximum width stays as the widget has it; 60, as linhaBanco passes, caps the edit
    // at 60 pixels.
    if (largura)
        e->setMaximumWidth(largura);
    return e;
}

ui::DBMemoBase* memo(QWidget* pai, const char* nome, db::DataSource* ds, const char* campo) {
    auto* m = nomeia(new ui::CxDBMemo(pai), nome);
    m->setDataSource(ds);
    m->setDataField(QString::fromLatin1(campo));
    m->setMaximumHeight(48);
    return m;
}

ui::DBButtonGroupBox* escolha(QWidget* pai, const char* nome, const QString& titulo, db::DataSource* ds,
                              const char* campo, const QStringList& itens, const QStringList& valores,
                              int colunas) {
    // itens and valores pair by position and need the same length and order: with pessoas() and
    // codigosPessoa(), choosing item 1, "Jurídica", stores "J".
    auto* r = nomeia(new ui::CxDBRadioGroup(pai), nome);
    r->setTitle(titulo);
    r->setItems(itens);
    r->setValues(valores);
    // 0 gives one column per item, so the four key types make four columns in a single row.
    r->setColumns(colunas ? colunas : static_cast<int>(itens.size()));
    r->setDataSource(ds);
    r->setDataField(QString::fromLatin1(campo));
    return r;
}

ui::SpeedButton* botao(QWidget* pai, const char* nome, const QString& dica, const QString& texto) {
    auto* b = nomeia(new ui::SpeedButton(texto.isEmpty() ? QStringLiteral("...") : texto, dica, pai), nome);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

BancoFavorecido linhaBanco(QWidget* pagina, db::DataSource* ds, const char* edit, const char* pesquisa) {
    // The parameter edit hides the function of that name here, hence the montagem:: qualifier.
    BancoFavorecido b{montagem::edit(pagina, edit, ds, "CODIGO_BANCO_FORNECEDOR", 60),
                      botao(pagina, pesquisa, QStringLiteral("Pesquisa Banco"))};
    linha(pagina, QStringLiteral("Banco"), {b.banco, b.pesquisa});
    return b;
}

ContaFavorecido linhaConta(QWidget* pagina, db::DataSource* ds, const std::array<const char*, 4>& nomes) {
    ContaFavorecido c{};
    c.agencia = edit(pagina, nomes[0], ds, "CODIGO_AGENCIA_FORNECEDOR", 80);
    c.digitoAgencia = edit(pagina, nomes[1], ds, "DIGITO_AGENCIA_FORNECEDOR", 30);
    auto* rotulo = new ui::Label(QStringLiteral("Conta"), pagina);
    c.conta = edit(pagina, nomes[2], ds, "CONTA_CORRENTE_FORNECEDOR", 120);
    c.digitoConta = edit(pagina, nomes[3], ds, "DIGITO_CONTA_FORNECEDOR", 30);
    linha(pagina, QStringLiteral("Agência"), {c.agencia, c.digitoAgencia, rotulo, c.conta, c.digitoConta});
    return c;
}

ContaFavorecido linhaConta(QWidget* pagina, db::DataSource* ds, const QByteArray& prefixo) {
    // The joined names need storage that outlives the call below, which takes bare pointers; with
    // the prefix "edtBanrisul" the first is "edtBanrisulAgenciaFornecedor".
    const QByteArray nomes[] = {prefixo + "AgenciaFornecedor", prefixo + "DigitoAgenciaFornecedor",
                                prefixo + "ContaCorrenteFornecedor",
                                prefixo + "DigitoContaCorrenteFornecedor"};
    return linhaConta(
        pagina, ds, {nomes[0].constData(), nomes[1].constData(), nomes[2].constData(), nomes[3].constData()});
}

ChavePix linhasPix(QWidget* pagina, db::DataSource* ds, const char* tipo, const char* chave,
                   const char* qrcode) {
    const ChavePix c{escolha(pagina, tipo, QStringLiteral("Tipo de Chave"), ds, "TIPO_CHAVE", tiposChave(),
                             codigosChave()),
                     memo(pagina, chave, ds, "CHAVE_PIX"), memo(pagina, qrcode, ds, "PIX_QRCODE")};
    linha(pagina, QString(), {c.tipo});
    linha(pagina, QStringLiteral("Chave"), {c.chave});
    linha(pagina, QStringLiteral("QR-Code"), {c.qrcode});
    return c;
}

const QStringList& pessoas() {
    static const QStringList p = {QStringLiteral("Física"), QStringLiteral("Jurídica")};
    return p;
}

// Same order as pessoas(): an insertion or swap in one list must be made in the other, or the row
// stores the wrong person type.
const QStringList& codigosPessoa() {
    static const QStringList c = {QStringLiteral("F"), QStringLiteral("J")};
    return c;
}

const QStringList& tiposChave() {
    static const QStringList t = {QStringLiteral("Telefone"), QStringLiteral("E-mail"),
                                  QStringLiteral("CPF/CNPJ"), QStringLiteral("Chave Aleatória")};
    return t;
}

// Item i of tiposChave() stores entry i here, so "CPF/CNPJ", item 2, is saved as "03".
const QStringList& codigosChave() {
    static const QStringList c = {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"),
                                  QStringLiteral("04")};
    return c;
}

} // namespace montagem
