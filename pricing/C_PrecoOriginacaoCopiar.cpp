/*
 * Builds the dialog that asks for the description and validity of a copied price table, and
 * prepares the two queries behind it. QVigencia works out a proposed period from the company's
 * latest table, and QCopia calls the procedure that makes the copy. The constructor only writes
 * their text: their parameters have to be filled before QVigencia is opened and QCopia is run.
 */
#include "C_PrecoOriginacaoCopiar.h"

#include "platform/db/Query.h"
#include "platform/ui/Controls.h"

#include <QGridLayout>
#include <QGroupBox>

TCF_PrecoOriginacaoCopiar::TCF_PrecoOriginacaoCopiar(QWidget* owner)
    : TF_Single_Form5(owner),
      bCancelar(addToolButton(QStringLiteral("bCancelar"), QStringLiteral("C&ancelar"),
                              QStringLiteral("Fechar a tela"))),
      GroupBox1(new QGroupBox(QStringLiteral("Informe os dados da Nova Tabela de Preços"), ClientArea)),
      Label1(new ui::Label(QStringLiteral("Descrição"), GroupBox1)), edtDescricao(new ui::Edit(GroupBox1)),
      Label2(new ui::Label(QStringLiteral("Vigência"), GroupBox1)),
      cxDateVigenciaInicial(new ui::DateEdit(GroupBox1)),
      Label3(new ui::Label(QStringLiteral("à"), GroupBox1)), cxDateVigenciaFinal(new ui::DateEdit(GroupBox1)),
      QVigencia(new db::Query(this)), QCopia(new db::Query(this)) {
    setObjectName(QStringLiteral("F_PrecoOriginacaoCopiar"));
    setWindowTitle(QStringLiteral("Tabela de Preço Originação Copiar"));
    resize(520, 170);
    // The leave button copies; Cancelar leaves.
    B_Sair->setCaption(QStringLiteral("&Copiar"));
    B_Sair->setHint(QStringLiteral("Copiar a Tabela de Preços"));

    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2->setObjectName(QStringLiteral("Label2"));
    Label3->setObjectName(QStringLiteral("Label3"));
    edtDescricao->setObjectName(QStringLiteral("edtDescricao"));
    edtDescricao->setMaxLength(100);
    cxDateVigenciaInicial->setObjectName(QStringLiteral("cxDateVigenciaInicial"));
    cxDateVigenciaFinal->setObjectName(QStringLiteral("cxDateVigenciaFinal"));
    for (ui::DateEdit* d : {cxDateVigenciaInicial, cxDateVigenciaFinal})
        d->setFixedWidth(120);
    auto* grade = new QGridLayout(GroupBox1);
    grade->addWidget(Label1, 0, 0);
    // The description spans columns 1 to 4 and column 4 takes the stretch, so it widens with the
    // window while the two dates keep their fixed width beside their label.
    grade->addWidget(edtDescricao, 0, 1, 1, 4);
    grade->addWidget(Label2, 1, 0);
    grade->addWidget(cxDateVigenciaInicial, 1, 1);
    grade->addWidget(Label3, 1, 2);
    grade->addWidget(cxDateVigenciaFinal, 1, 3);
    grade->setColumnStretch(4, 1);
    ClientLayout->addWidget(GroupBox1);
    ClientLayout->addStretch(1);
    setTabOrder(edtDescricao, cxDateVigenciaInicial);
    // Each call orders one pair, so this one starts from the widget where the previous one ended.
    setTabOrder(cxDateVigenciaInicial, cxDateVigenciaFinal);

    // The proposal: a period as long as that of the company's latest table
    // that is not ended, starting the day after it ends.
    QVigencia->setObjectName(QStringLiteral("QVigencia"));
    // Worked through for a table valid from 1 to 31 March: the copy starts on 1 April, the
    // difference of 30 days is added to that, and it ends on 1 May. The number of days is kept,
    // not the calendar month.
    QVigencia->sql().add(
        QStringLiteral("SELECT po.vigencia_final + interval '1 day' vigencia_inicial_copia,"));
    QVigencia->sql().add(QStringLiteral("       po.vigencia_final + interval '1 day' + (po.vigencia_final - "
                                        "po.vigencia_inicial) vigencia_final_copia"));
    QVigencia->sql().add(QStringLiteral("  FROM vorta_pec.preco_originacao po"));
    QVigencia->sql().add(QStringLiteral(" WHERE po.codigo_empresa = :codigo_empresa"));
    // A null encerrada counts as not ended. The subquery repeats this test because otherwise the
    // maximum could come from an ended table, which the outer select would then reject, leaving no
    // proposal.
    QVigencia->sql().add(QStringLiteral("   AND nvl(po.encerrada, 0) = 0"));
    QVigencia->sql().add(QStringLiteral("   AND po.vigencia_inicial = (SELECT max(x.vigencia_inicial)"));
    QVigencia->sql().add(QStringLiteral("                                FROM vorta_pec.preco_originacao x"));
    QVigencia->sql().add(
        QStringLiteral("                               WHERE x.codigo_empresa = :codigo_empresa"));
    QVigencia->sql().add(QStringLiteral("                                 AND nvl(x.encerrada, 0) = 0)"));
    // Two tables may start on the same day; the one with the higher id then comes first. A company
    // with no open table gets no row at all, as the maximum is null and matches nothing.
    QVigencia->sql().add(QStringLiteral(" ORDER BY po.id_preco_originacao DESC"));

    // The package copies; the caller commits afterwards.
    QCopia->setObjectName(QStringLiteral("QCopia"));
    // The arguments are passed by name, so these names must match the procedure's own, while their
    // order is free.
    QCopia->sql().add(QStringLiteral("CALL vorta_pec_pkg_preco_originacao.copiar_tabela("));
    QCopia->sql().add(QStringLiteral("  p_id_tabela_origem => :p_id_tabela_origem,"));
    QCopia->sql().add(QStringLiteral("  p_vigencia_inicial => :p_vigencia_inicial,"));
    QCopia->sql().add(QStringLiteral("  p_vigencia_final => :p_vigencia_final,"));
    QCopia->sql().add(QStringLiteral("  p_descricao => :p_descricao)"));
}
