#pragma once

#include <QObject>

class TituloAtual;
class QWidget;

namespace db {
class DataSource;
class Query;
} // namespace db

namespace ui {
class DBEdit;
class DBText;
class Label;
class SpeedButton;
} // namespace ui

// The title detail's "Favorecido" page: the payee, one of the supplier's
// registered accounts, with its bank, branch and account, its CPF or CNPJ
// shown through the configuration's mask.
class TPaginaFavorecido : public QObject {
    Q_OBJECT
public:
    TPaginaFavorecido(QWidget* aba, TituloAtual& atual, db::DataSource* fonte);

    ui::Label* Label_Favorecido;
    ui::DBEdit* edtFavorecido;
    ui::SpeedButton* btnFavorecido;
    ui::DBText* txtFavorecido;
    ui::Label* lblCNPJ;
    ui::DBEdit* txtCNPJ;
    ui::DBText* txtBancoFav;
    ui::DBText* txtAgenciaFav;
    ui::DBText* txtContaFav;
    db::Query* Q_Aux;

    void btnFavorecidoClick();
    void edtFavorecidoExit();
    // The document's caption and mask by the payee's kind of person.
    void MascaraFavorecido();

private:
    void monta(QWidget* aba, db::DataSource* fonte);

    TituloAtual& atual_;
};
