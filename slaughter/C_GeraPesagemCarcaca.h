/*
 * Declares the window's widgets and SQL statements as public members, filled in by the constructor
 * and reached directly by the code that works with the form.
 */
#pragma once

#include "framework/C_Form5.h"

class QDateTimeEdit;
class QFrame;
class TNumEdit;

namespace db {
class DataSource;
class Query;
} // namespace db

namespace ui {
class DBText;
class Label;
class SpeedButton;
} // namespace ui

// The parameters of the carcass weighings generated for a slaughter lot.
class TCF_GeraPesagemCarcaca : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TCF_GeraPesagemCarcaca(QWidget* owner);

    // Members are initialised in the order declared here, and these three go onto the tool bar as
    // they are initialised; moving one in this list moves it on the bar.
    ui::SpeedButton* SpeedButton2;
    QFrame* ToolButton1; // divider before Sair
    ui::SpeedButton* SpeedButton1;
    ui::Label* Label1;
    ui::Label* Label10;
    ui::Label* Label2;
    ui::DBText* DBText2;
    ui::Label* Label3;
    ui::DBText* DBText3;
    ui::Label* Label4;
    ui::DBText* DBText4;
    ui::Label* Label5;
    TNumEdit* NumEdit1;
    ui::Label* Label6;
    TNumEdit* NumEdit3;
    ui::SpeedButton* SpeedButton12;
    ui::Label* Label9;
    ui::Label* Label7;
    TNumEdit* NumEdit2;
    ui::Label* Label8;
    ui::Label* Label11;
    QDateTimeEdit* VuviveDateTimeEdit1;

    // Its menor_id and maior_id are the bounds that Q_SelecionaPesagens takes under the same
    // names.
    db::Query* Q_ResumoPesagens;
    db::Query* Q_SelecionaPesagens;
    db::Query* Q_ClassificacaoPesagem;
    db::Query* Q_InserePesagem;
    db::Query* Q_SobrepoePesagem;
    db::Query* Q_PesagensPorPeso;
    db::Query* Q_Qualidades;
    db::Query* Q_AlteraQualidade;
    db::Query* Q_PesagensEspecie;
    db::Query* Q_ExcluiPesagem;
    db::Query* Q_DataInicio;
};
