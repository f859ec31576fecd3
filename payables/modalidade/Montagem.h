#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <initializer_list>

class QWidget;
namespace db {
class DataSource;
}
namespace ui {
class DBButtonGroupBox;
class DBEdit;
class DBMemoBase;
class SpeedButton;
} // namespace ui

// How the payment-modality dialog lays its bank pages: named data controls
// on rows that stay at the top of a sub-page.
namespace montagem {

template <class T> T* nomeia(T* w, const char* nome) {
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

// Adds a caption and the controls as the next row of the page.
void linha(QWidget* pagina, const QString& rotulo, std::initializer_list<QWidget*> controles);

// An edit of a column of the row; largura 0: as wide as the row lets it.
ui::DBEdit* edit(QWidget* pai, const char* nome, db::DataSource* ds, const char* campo, int largura = 0);
ui::DBMemoBase* memo(QWidget* pai, const char* nome, db::DataSource* ds, const char* campo);
// A selector storing the value of the item chosen; colunas 0: one row.
ui::DBButtonGroupBox* escolha(QWidget* pai, const char* nome, const QString& titulo, db::DataSource* ds,
                              const char* campo, const QStringList& itens, const QStringList& valores,
                              int colunas = 0);
// Lookup and clear buttons never take the focus, so the edit's own exit check
// runs only when the user leaves it.
ui::SpeedButton* botao(QWidget* pai, const char* nome, const QString& dica, const QString& texto = {});

// The payee's bank and its lookup, laid as the page's row "Banco".
struct BancoFavorecido {
    ui::DBEdit* banco;
    ui::SpeedButton* pesquisa;
};
BancoFavorecido linhaBanco(QWidget* pagina, db::DataSource* ds, const char* edit, const char* pesquisa);

// The payee's branch and account with their check digits, laid as the page's
// row "Agência" (the account captioned "Conta" inside it).
struct ContaFavorecido {
    ui::DBEdit* agencia;
    ui::DBEdit* digitoAgencia;
    ui::DBEdit* conta;
    ui::DBEdit* digitoConta;
};
// nomes: the four edits' names, in the order above.
ContaFavorecido linhaConta(QWidget* pagina, db::DataSource* ds, const std::array<const char*, 4>& nomes);
// The newer banks' names: the prefix and "AgenciaFornecedor",
// "DigitoAgenciaFornecedor", "ContaCorrenteFornecedor", "DigitoContaCorrenteFornecedor".
ContaFavorecido linhaConta(QWidget* pagina, db::DataSource* ds, const QByteArray& prefixo);

// A PIX page's key type, key and QR code, each on a row of its own.
struct ChavePix {
    ui::DBButtonGroupBox* tipo;
    ui::DBMemoBase* chave;
    ui::DBMemoBase* qrcode;
};
ChavePix linhasPix(QWidget* pagina, db::DataSource* ds, const char* tipo, const char* chave,
                   const char* qrcode);

// The person types and the PIX key types, as shown and as stored.
const QStringList& pessoas();
const QStringList& codigosPessoa();
const QStringList& tiposChave();
const QStringList& codigosChave();

} // namespace montagem
