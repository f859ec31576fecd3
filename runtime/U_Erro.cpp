#include "U_Erro.h"

#include "MensagemServidor.h"
#include "Modulo.h"
#include "SessaoPerdida.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/FormRegistry.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <algorithm>
#include <memory>
#include <optional>

ui::FormPointer<TF_Erro> F_Erro;
std::function<QDialog*(QWidget*)> TF_Erro::ListaInconsistencias;

namespace {

QString messageOf(const std::exception_ptr& e) {
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& x) {
        return QString::fromUtf8(x.what());
    } catch (...) {
        return QStringLiteral("Erro desconhecido");
    }
}

// The cause libpq gave for a lost connection, kept for the technical view;
// null for any other failure.
std::optional<QString> conexaoPerdida(const std::exception_ptr& e) {
    try {
        std::rethrow_exception(e);
    } catch (const db::ConnectionLost& x) {
        return QString::fromUtf8(x.detail());
    } catch (...) {
        return std::nullopt;
    }
}

// The form belongs to the library's hidden application window; like the
// message boxes, it opens centred over the window the failure came from (or
// the one the user works in).
void centraSobreJanela(QWidget& form, QObject* sender) {
    QWidget* janela = nullptr;
    if (auto* w = qobject_cast<QWidget*>(sender); w && w->isVisible())
        janela = w->window();
    if (!janela)
        janela = ui::activeWindow();
    if (!janela || janela == &form)
        return;
    ui::placeOver(form, janela);
}

// A server failure the library words itself: the user's text and the
// technical one; null for any other failure.
std::optional<std::pair<QString, QString>> falhaDoServidor(const std::exception_ptr& e) {
    try {
        std::rethrow_exception(e);
    } catch (const db::Error& x) {
        if (const std::optional<QString> texto = runtime::mensagemServidor(x))
            return std::pair{*texto, runtime::mensagemTecnica(x)};
        return std::nullopt;
    } catch (...) {
        return std::nullopt;
    }
}

} // namespace

TF_Erro::TF_Erro(QWidget* owner) : TCF_Erro(owner) {
    ui::on(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    ui::on(Fechar1, &QAction::triggered, this, [this] { SpeedButton1Click(); });
    ui::on(Copiarinformaestcnicas1, &QAction::triggered, this, [this] { Copiarinformaestcnicas1Click(); });
    ui::on(Memo1, &QWidget::customContextMenuRequested, this,
           [this](const QPoint& at) { PopupMenu1->popup(Memo1->mapToGlobal(at)); });
}

void TF_Erro::Translate(QObject* Sender, std::exception_ptr E) {
    const QString mensagem = messageOf(E);
    centraSobreJanela(*this, Sender);
    // Without a connection there is nobody to ask for the user's words; it
    // is told once, and the library's forms close.
    if (const std::optional<QString> causa = conexaoPerdida(E)) {
        runtime::AvisaSessaoPerdida(Sender, *causa);
        return;
    }
    if (mensagem.contains(QStringLiteral("CTB_ONLINE"))) {
        ProcessaInconsistenciaContabil(mensagem);
    } else if (const auto falha = falhaDoServidor(E)) {
        // The server's failures by kind are worded here, naming the field;
        // the server's own text stays for the technical view.
        sMensagemTecnica = falha->second;
        Memo1->setPlainText(falha->first);
        ui::execModal(*this);
    } else {
        MostraMensagem(mensagem);
    }
}

void TF_Erro::MostraSessaoPerdida(QObject* Sender, const QString& texto, const QString& causa) {
    centraSobreJanela(*this, Sender);
    sMensagemTecnica = causa.isEmpty() ? texto : texto + QLatin1Char('\n') + causa;
    Memo1->setPlainText(texto);
    ui::execModal(*this);
}

void TF_Erro::MostraMensagem(const QString& mensagem) {
    sMensagemTecnica = mensagem;
    QString texto = mensagem;
    // The user's words come from the database; when it cannot answer (no
    // connection, missing package) the raw message is still shown.
    try {
        db::Query q;
        q.sql().add(QStringLiteral("select vorta_pkg_erro.mensagem_erro(:1) mensagem from dual"));
        q.param(u"1").setText(mensagem);
        q.open();
        if (!q.field(u"mensagem").isNull())
            texto = q.field(u"mensagem").asText();
    } catch (const std::exception&) { // NOLINT(bugprone-empty-catch): the raw message is shown instead
    }
    Memo1->setPlainText(texto);
    ui::execModal(*this);
}

void TF_Erro::ProcessaInconsistenciaContabil(const QString& mensagem) {
    const auto run = [](const char* sql) {
        db::Query q;
        q.sql().add(QString::fromLatin1(sql));
        q.exec();
    };
    bool listada = false;
    try {
        run("CALL vorta_fis_pkg_inconsistencia_contabil.grava_inconsistencia()");
        if (ListaInconsistencias) {
            const std::unique_ptr<QDialog> lista(ListaInconsistencias(runtime::Application()));
            if (auto* q = lista->findChild<db::Query*>(QStringLiteral("Q_Inconsistencia"))) {
                q->close();
                q->open();
                if (!q->isEmpty()) {
                    ui::execModal(*lista);
                    listada = true;
                }
            }
        }
    } catch (const std::exception&) {
        // The user still learns of the failure below.
    }
    try {
        run("CALL vorta_fis_pkg_inconsistencia_contabil.zera_inconsistencia()");
        run("DELETE FROM vorta_fis.inconsistencia_contabilizacao");
    } catch (
        const std::exception&) { // NOLINT(bugprone-empty-catch): the user still learns of the failure below
    }
    // A failure with nothing to list must not look like success.
    if (!listada)
        MostraMensagem(mensagem);
}

void TF_Erro::SpeedButton1Click() {
    done(ui::mrOk);
}

void TF_Erro::Copiarinformaestcnicas1Click() {
    const QStringList linhas{QStringLiteral("****** Mensagem Exibida ******"), Memo1->toPlainText(),
                             QString(), QStringLiteral("****** Mensagem Técnica ******"), sMensagemTecnica};
    QGuiApplication::clipboard()->setText(linhas.join(QLatin1Char('\n')) + QLatin1Char('\n'));
}

VORTA_FORM(TF_Erro) {
    return new TF_Erro(owner);
}
