/*
 * Adds search, detail, print and chart buttons and a print dialog to the plain form, for screens
 * that list data. Only the search button gets its action here, and that action is virtual, so a
 * descendant's own search runs from the same button.
 */
#include "C_Consult_Form5.h"

#include "OrdenaTitulo.h"
#include "platform/ui/Controls.h"
#include "platform/ui/PrintDialog.h"

TF_Consult_Form5::TF_Consult_Form5(QWidget* owner)
    : TF_Single_Form5(owner),
      B_Localiza(addToolButton(QStringLiteral("B_Localiza"), QStringLiteral("&Localizar"),
                               QStringLiteral("Localiza um registro"))),
      b_detalhe(addToolButton(QStringLiteral("b_detalhe"), QStringLiteral("&Detalhes"),
                              QStringLiteral("Exibir detalhes do item selecionado"))),
      b_imprime(addToolButton(QStringLiteral("b_imprime"), QStringLiteral("&Imprime"),
                              QStringLiteral("Imprimir os dados da consulta"))),
      b_grafico(addToolButton(QStringLiteral("b_grafico"), QStringLiteral("&Gráfico"),
                              QStringLiteral("Exibir o gráfico da consulta"))),
      PrintDialog1(new ui::PrintDialog(this)) {
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    PrintDialog1->setObjectName(QStringLiteral("PrintDialog1"));
    // Stays hidden until a screen that has a chart shows it.
    b_grafico->hide();
    B_Localiza->onClick = [this] { B_LocalizaClick(); };
}

void TF_Consult_Form5::B_LocalizaClick() {
    // Losing the focus makes the control finish its input, so an override that calls this first
    // reads the criteria as typed.
    if (QWidget* w = focusWidget())
        w->clearFocus();
}

void TF_Consult_Form5::CliqueTitulo(db::Query& query, const QString& fieldName) {
    framework::ordenaNoMarcador(query, fieldName, false);
}
