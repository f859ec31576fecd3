#pragma once

#include "framework/C_Form5.h"

namespace db {
class DataSource;
class Query;
} // namespace db

namespace ui {
class CxGrid;
class CxGridTableView;
class SpeedButton;
} // namespace ui

// A slaughter lot's carcasses with their species, typification and quality
// per band, edited in memory until they are confirmed.
class TCF_ReclassificacaoPesagens : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TCF_ReclassificacaoPesagens(QWidget* owner);

    ui::SpeedButton* B_Confirma;
    ui::SpeedButton* btnEncerrarLote;
    ui::CxGrid* CXG_Pesagens;
    ui::CxGridTableView* CXG_PesagensDBTableView1;

    db::Query* Q_Pesagens;
    db::DataSource* DS_Pesagens;
    // The choice lists of the grid's lookup columns.
    db::Query* Q_Especie;
    db::Query* Q_TipificacaoA;
    db::Query* Q_TipificacaoB;
    db::Query* Q_QualidadeA;
    db::Query* Q_QualidadeB;
    db::Query* Q_Classificacao;
    db::Query* Q_Bandas;

    // The grid's columns, by their place.
    enum Coluna {
        Seq,
        Especie,
        TipificacaoA,
        QualidadeA,
        PesoA,
        TipificacaoB,
        QualidadeB,
        PesoB,
        PesoTotal,
        Classificacao
    };
};
