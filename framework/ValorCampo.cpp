/*
 * Refuses typed field values in one common way. The exige functions test a field, build the
 * message with a texto function and pass it to recusaCampo, which hands it to ui::recusa together
 * with the control. A null field passes these checks, so they do not make a field mandatory.
 * controleDoCampo and mostraCampo find the control bound to a field on a screen.
 */
#include "ValorCampo.h"

#include "platform/db/Error.h"
#include "platform/db/Format.h"
#include "platform/db/Query.h"
#include "platform/db/Value.h"
#include "platform/ui/DataControls.h"

#include <QDate>
#include <QDateTime>
#include <QStackedWidget>
#include <QTabWidget>
#include <QWidget>

namespace framework {

QString textoMaiorQueZero(const QString& rotulo) {
    return QStringLiteral("Atenção! O campo \"%1\" deve ser maior que zero.").arg(rotulo);
}

QString textoNaoNegativo(const QString& rotulo) {
    return QStringLiteral("Atenção! O campo \"%1\" não aceita valor negativo.").arg(rotulo);
}

QString textoPercentual(const QString& rotulo) {
    return QStringLiteral("Atenção! O campo \"%1\" é um percentual: informe um valor de 0 a 100.")
        .arg(rotulo);
}

QString textoNaoMaiorQue(const QString& rotulo, const QString& limite) {
    return QStringLiteral("Atenção! O campo \"%1\" não pode ser maior que o campo \"%2\".")
        .arg(rotulo, limite);
}

QString textoCodigoInexistente(const QString& rotulo, const QString& codigo) {
    // Cuts a long code to 40 characters in the message. Both values go in through one arg call, so
    // a %2 typed inside the code is not replaced in turn.
    return QStringLiteral("Atenção! O código %1 informado no campo \"%2\" não está cadastrado.")
        .arg(codigo.left(40), rotulo);
}

QString textoDataEntre(const QString& rotulo, const QDate& inicio, const QDate& fim) {
    const QString& formato = db::formatSettings().shortDateFormat;
    return QStringLiteral("Atenção! O campo \"%1\" deve estar entre %2 e %3. Informe uma data nesse período.")
        .arg(rotulo, inicio.toString(formato), fim.toString(formato));
}

QWidget* controleDoCampo(QWidget* tela, const QString& campo) {
    if (!tela)
        return nullptr;
    for (QWidget* w : tela->findChildren<QWidget*>()) {
        const auto* dado = dynamic_cast<const ui::DataControl*>(w);
        // A control on a tab page that is not in front is not visible, so it is passed over here;
        // mostraCampo leaves this test out because it brings the page forward itself.
        if (dado && dado->dataField().compare(campo, Qt::CaseInsensitive) == 0 && w->isVisible() &&
            w->isEnabled())
            return w;
    }
    return nullptr;
}

QWidget* mostraCampo(QWidget* tela, const QString& campo) {
    if (!tela)
        return nullptr;
    for (QWidget* w : tela->findChildren<QWidget*>()) {
        const auto* dado = dynamic_cast<const ui::DataControl*>(w);
        if (!dado || dado->dataField().compare(campo, Qt::CaseInsensitive) != 0 || !w->isEnabled())
            continue;
        // A tab page sits in the tab widget's stack: bring each one forward.
        for (QWidget* filho = w; filho && filho != tela; filho = filho->parentWidget())
            if (auto* pilha = qobject_cast<QStackedWidget*>(filho->parentWidget()))
                if (auto* abas = qobject_cast<QTabWidget*>(pilha->parentWidget()))
                    abas->setCurrentWidget(filho);
        return w;
    }
    return nullptr;
}

void recusaCampo(QWidget* controle, const QString& texto, ui::MsgType tipo) {
    ui::recusa(texto, tipo, {}, controle);
}

void exigeMaiorQueZero(const db::Field& campo, const QString& rotulo, QWidget* controle) {
    // Zero is refused here, while exigeNaoNegativo lets it pass.
    if (!campo.isNull() && campo.asDecimal() <= db::Decimal(0))
        recusaCampo(controle, textoMaiorQueZero(rotulo));
}

void exigeNaoNegativo(const db::Field& campo, const QString& rotulo, QWidget* controle) {
    if (!campo.isNull() && campo.asDecimal() < db::Decimal(0))
        recusaCampo(controle, textoNaoNegativo(rotulo));
}

void exigeDataEntre(const db::Field& campo, const QString& rotulo, QWidget* controle, const QDate& inicio,
                    const QDate& fim) {
    if (campo.isNull())
        return;
    // Only the day counts: 18:30 on the last day is still inside the window.
    const QDate dia = campo.asDateTime().date();
    if (dia < inicio || dia > fim)
        recusaCampo(controle, textoDataEntre(rotulo, inicio, fim));
}

void recusaCodigo(QWidget* controle, const QString& rotulo, db::Field& codigo) {
    // The typed text is read before the old value overwrites it, and the field is restored before
    // recusaCampo, which does not return.
    const QString digitado = codigo.asText();
    codigo.setValue(codigo.oldValue());
    recusaCampo(controle, textoCodigoInexistente(rotulo, digitado));
}

} // namespace framework
