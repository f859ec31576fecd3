/*
 * Looks up a company's tax registration by CNPJ and state through an e-document server, then lets
 * the user choose between the address registered there and the one found for its CEP.
 * ConsultaNovoCNPJ stores the company and document and opens the dialog modally. The query button
 * runs ConsultaCNPJ, which takes the XML from a one-day database cache or over HTTP and fills
 * XMLCadastro. A CEP lookup then fills _EnderecoCep, and the confirm button copies that address
 * over the registered one if it was selected. _Resultado carries the outcome between these steps.
 */
#include "U_SEFAZ.h"

#include "U_CEP.h"
#include "platform/ui/FormRegistry.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/net/Http.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "runtime/Rotinas.h"

#include <QApplication>
#include <QKeyEvent>
#include <QRadioButton>
#include <QTextDocumentFragment>

ui::FormPointer<TF_SEFAZ> F_SEFAZ;

namespace {

const QString BaseDados = QStringLiteral("Data_Base");

// Turns entities into characters, so "A &amp; B" becomes "A & B". Text without an ampersand is
// returned untouched, because the HTML parser would also collapse its whitespace.
QString decodificaHtml(const QString& texto) {
    if (!texto.contains(QLatin1Char('&')))
        return texto;
    return QTextDocumentFragment::fromHtml(texto).toPlainText();
}

// The fields of one registration element. Address fields only when asked.
void leCadastro(const QString& infCad, TXMLCadastro& c, bool endereco) {
    const auto tag = [&infCad](const char* nome) {
        return TF_SEFAZ::GetValueTag(QString::fromLatin1(nome), infCad);
    };
    c.SituacaoCadastro = tag("cSit");
    c.Nome = decodificaHtml(tag("xNome"));
    c.Fantasia = decodificaHtml(tag("xFant"));
    c.CNPJ = tag("CNPJ");
    c.IE = tag("IE");
    c.UF = tag("UF");
    c.RegimeApuracao = tag("xRegApur");
    c.CNAE = tag("CNAE");
    if (!endereco)
        return;
    c.Endereco = decodificaHtml(tag("xLgr"));
    const QString complemento = decodificaHtml(tag("xCpl"));
    if (!complemento.isEmpty())
        c.Endereco += QStringLiteral(", ") + complemento;
    c.Numero = tag("nro");
    c.Bairro = decodificaHtml(tag("xBairro"));
    // Cleared first because the record may still hold the city of an element read earlier.
    c.Cidade.clear();
    if (infCad.contains(QLatin1String("<xMun>")))
        c.Cidade = decodificaHtml(tag("xMun"));
    // A city that is missing or given as "-" is looked up by its IBGE code within the state. This
    // relies on c.UF having been read above; when no row matches, the city stays empty.
    if ((c.Cidade.isEmpty() || c.Cidade == QLatin1String("-")) && infCad.contains(QLatin1String("<cMun>"))) {
        db::Query q;
        q.setDatabaseName(BaseDados);
        q.sql().add(QStringLiteral("select descricao from vorta_fin.cidade"));
        q.sql().add(QStringLiteral(" where codigo_municipio_ibge = :codigo and uf = :uf"));
        q.param(u"codigo").setText(tag("cMun"));
        q.param(u"uf").setText(c.UF);
        q.open();
        c.Cidade = q.eof() ? QString() : q.field(u"descricao").asText();
    }
    c.CEP = tag("CEP");
}

} // namespace

QString NomeDocumento(TTipoDocumentoConsulta tipo) {
    switch (tipo) {
    case TTipoDocumentoConsulta::tdIE:
        return QStringLiteral("IE");
    case TTipoDocumentoConsulta::tdCPF:
        return QStringLiteral("CPF");
    case TTipoDocumentoConsulta::tdCNPJ:
        break;
    }
    // CNPJ also serves any value outside the enumerators. Without a default label, the compiler
    // can warn when a new enumerator is not handled.
    return QStringLiteral("CNPJ");
}

TF_SEFAZ::TF_SEFAZ(QWidget* owner) : TCF_SEFAZ(owner) {
    FormCreate();
    ui::on(cxButton1, &QPushButton::clicked, this, [this] { cxButton1Click(); });
    ui::on(b_confirmar, &QPushButton::clicked, this, [this] { b_confirmarClick(); });
}

TF_SEFAZ::~TF_SEFAZ() = default;

void TF_SEFAZ::FormCreate() {
    // The full height is kept because FormShow shrinks the form while Panel1 is hidden, and the
    // query button restores it. With a height of 400 and a panel hint of 120, the form opens at
    // 280.
    v_Height = height();
    // Created without an owner, so the unique_ptr alone frees it.
    F_CEP = std::make_unique<TF_CEP>(nullptr);
    // Passes on the code of the CEP form and fills the address on 0 only; with any other code the
    // caller's address stays as it was.
    ConsultaCep = [this](const QString& cep, TEnderecoCep& endereco) {
        const int r = F_CEP->Consulta(cep);
        if (r == 0)
            endereco = {F_CEP->Dados.Endereco, F_CEP->Dados.Bairro, F_CEP->Dados.Municipio, F_CEP->Dados.UF};
        return r;
    };
    cmbUF->installEventFilter(this);
}

bool TF_SEFAZ::eventFilter(QObject* watched, QEvent* event) {
    // The state is chosen from the list; typed letters do not pick one.
    if (watched == cmbUF && event->type() == QEvent::KeyPress &&
        !static_cast<QKeyEvent*>(event)->text().trimmed().isEmpty())
        return true;
    // Keys that carry no visible text, such as the arrows, Tab and Enter, arrive here and keep
    // working in the list.
    return TCF_SEFAZ::eventFilter(watched, event);
}

// Reads _TipoDocumento and _Documento, so both must be set before the form is shown, as
// ConsultaNovoCNPJ does.
void TF_SEFAZ::FormShow() {
    LTipoDocumento->setCaption(NomeDocumento(_TipoDocumento));
    EDocumento->setText(_Documento);
    Panel1->hide();
    resize(width(), v_Height - Panel1->sizeHint().height());
}

// Drops the previous registration, so a failed query cannot leave old data behind. _Documento is
// deliberately not touched here: the query button passes it by reference to ConsultaCNPJ, which
// still needs it after this call.
void TF_SEFAZ::Inicializa(std::int64_t CodigoEmpresa) {
    _CodigoEmpresa = CodigoEmpresa;
    XMLCadastro = TXMLCadastro{};
    _Resultado = -1;
}

// Returns the text between the first opening and the first closing tag: for "UF" in "<UF>SP</UF>"
// the content runs from position 4 to 6, giving "SP". Tags must match exactly, so one with
// attributes or a prefix is not found. A missing tag, an empty element and a closing tag ahead of
// the opening one all give an empty string, so callers cannot tell them apart.
QString TF_SEFAZ::GetValueTag(const QString& sTag, const QString& sXML) {
    const QString abre = QLatin1Char('<') + sTag + QLatin1Char('>');
    const QString fecha = QStringLiteral("</") + sTag + QLatin1Char('>');
    const qsizetype inicio = sXML.indexOf(abre);
    const qsizetype fim = sXML.indexOf(fecha);
    if (inicio < 0 || fim < 0)
        return {};
    const qsizetype de = inicio + abre.size();
    return fim < de ? QString() : sXML.mid(de, fim - de);
}

bool TF_SEFAZ::FindString(const QString& sSubString, const QString& sString) {
    return sString.contains(sSubString, Qt::CaseSensitive);
}

void TF_SEFAZ::progresso(const QString& texto) {
    LProgresso->setCaption(texto);
    // The queries block the event loop, so without this call the caption would not repaint until
    // they end. Other pending events are handled here as well.
    QApplication::processEvents();
}

// Fills the record from the cache or the service. Failures inside the try come back as empty
// statuses with the reason in MotivoRetorno, except a lost connection, which is rethrown. The
// parameter query runs before the try, so its errors reach the caller directly.
void TF_SEFAZ::ConsultaCadastroSefaz(const QString& documento, const QString& uf, TXMLCadastro& cadastro) {
    db::Query parametros;
    parametros.setDatabaseName(BaseDados);
    parametros.sql().add(
        QStringLiteral("select e.cgc, p.edoc_host, p.edoc_porta, p.edoc_grupo, p.edoc_usuario,"));
    parametros.sql().add(QStringLiteral("       p.edoc_senha"));
    parametros.sql().add(QStringLiteral("  from vorta_nfe.parametros p"));
    parametros.sql().add(QStringLiteral("  join vorta_fis.empresa e on e.codigo_empresa = p.codigo_empresa"));
    parametros.sql().add(QStringLiteral(" where p.codigo_empresa = vorta_pkg_vorta.get_empresa()"));
    parametros.open();
    if (parametros.eof()) {
        cadastro.SituacaoCadastro.clear();
        cadastro.SituacaoRetorno.clear();
        cadastro.MotivoRetorno = QStringLiteral("Parametros NFE não configurado para a empresa");
        return;
    }
    const QString cnpjEmpresa = parametros.field(u"cgc").asText();
    const QString host = parametros.field(u"edoc_host").asText();
    const QString grupo = parametros.field(u"edoc_grupo").asText();
    // The scheme is added only when the host does not already begin with "http"; leading blanks
    // are ignored for that test alone.
    const QString base =
        (host.trimmed().left(4) != QLatin1String("http") ? QStringLiteral("http://") : QString()) + host +
        QLatin1Char(':') + parametros.field(u"edoc_porta").asText();

    try {
        db::Query cache;
        cache.setDatabaseName(BaseDados);
        cache.sql().add(QStringLiteral("select xml from vorta.cache_cadastro"));
        cache.sql().add(QStringLiteral(" where cnpj = :cnpj and uf = :uf"));
        cache.sql().add(QStringLiteral("   and data >= sysdate() - interval '1 day'"));
        cache.sql().add(QStringLiteral(" order by data desc"));
        cache.param(u"cnpj").setText(documento);
        cache.param(u"uf").setText(uf);
        cache.open();
        QString resposta;
        // Goes from the newest row to the oldest and stops at the first one holding a cStat; rows
        // without it are passed over.
        for (cache.first(); !cache.eof() && resposta.isEmpty(); cache.next())
            if (!GetValueTag(QStringLiteral("cStat"), cache.field(u"xml").asText()).isEmpty())
                resposta = cache.field(u"xml").asText();

        // The service is asked only when the last day's cache gave nothing, so an answer may be up
        // to a day old.
        if (resposta.isEmpty()) {
            net::Request request;
            request.url = (base + QStringLiteral("/ManagerAPIWeb/nfe/conscad?grupo=")).toStdString() +
                          net::percentEncode(grupo.toStdString()) +
                          "&cnpj=" + net::percentEncode(cnpjEmpresa.toStdString()) +
                          "&CNPJConsCad=" + net::percentEncode(documento.toStdString()) +
                          "&UF=" + net::percentEncode(uf.toStdString());
            request.headers = {
                {"encode", "true"}, {"cnpj", cnpjEmpresa.toStdString()}, {"grupo", grupo.toStdString()}};
            request.auth = net::BasicAuth{parametros.field(u"edoc_usuario").asText().toStdString(),
                                          parametros.field(u"edoc_senha").asText().toStdString()};
            request.timeoutMs = ReadTimeout;
            const net::Response response = net::perform(request);
            resposta = QString::fromUtf8(response.body.data(), static_cast<qsizetype>(response.body.size()));
            // Caught by the handler below, so the HTTP status and up to 200 bytes of the body end
            // up in MotivoRetorno.
            if (!response.ok())
                throw std::runtime_error("HTTP/1.1 " + std::to_string(response.status) + " " +
                                         response.body.substr(0, 200));
            // Longer answers and those without a cStat are still used for this query but not
            // cached, so an error text is never served again from the cache.
            if (resposta.size() <= 4000 && !GetValueTag(QStringLiteral("cStat"), resposta).isEmpty()) {
                // On the host session, inside whatever it has pending; a save
                // that looks up in its checks keeps it with its first write,
                // so that no transaction waits open while its questions do.
                const auto gravaCache = [documento, uf, resposta] {
                    // The key and the answer are captured by value and the query is created here,
                    // so the block needs no local of the lookup if it runs after the lookup has
                    // returned.
                    db::Query grava;
                    grava.setDatabaseName(BaseDados);
                    // Clears old rows of every key. Run on a Thursday at 15:00, it deletes those
                    // dated up to Tuesday 00:00.
                    grava.sql().add(QStringLiteral("delete from vorta.cache_cadastro"));
                    grava.sql().add(
                        QStringLiteral(" where data <= date_trunc('day', sysdate() - interval '2 day')"));
                    grava.exec();
                    grava.sql().clear();
                    // Earlier rows of the same key go before the insert, so that the new answer
                    // replaces them.
                    grava.sql().add(
                        QStringLiteral("delete from vorta.cache_cadastro where cnpj = :cnpj and uf = :uf"));
                    grava.param(u"cnpj").setText(documento);
                    grava.param(u"uf").setText(uf);
                    grava.exec();
                    grava.sql().clear();
                    // The date column is not written here although the lookup filters on it, so
                    // the table has to supply it for the row to be found.
                    grava.sql().add(QStringLiteral("insert into vorta.cache_cadastro (cnpj, uf, xml)"));
                    grava.sql().add(QStringLiteral("values (:cnpj, :uf, :xml)"));
                    grava.param(u"cnpj").setText(documento);
                    grava.param(u"uf").setText(uf);
                    grava.param(u"xml").setText(resposta);
                    grava.exec();
                };
                cache.database().withFirstWrite(gravaCache);
            }
        }
        // Stored before the checks below, because ConsultaCNPJ goes through this text again when
        // there are several registrations.
        cadastro.XML = resposta;

        if (resposta.contains(QLatin1String("EXCEPTION")) ||
            resposta.contains(QLatin1String("EspdManNFeException"))) {
            cadastro.SituacaoCadastro.clear();
            cadastro.SituacaoRetorno.clear();
            QString motivo = resposta;
            // The order matters because removal ignores case: taking out "EXCEPTION" first would
            // cut the end off "EspdManNFeException" and leave "EspdManNFe" in the message.
            // "EXCEPTION|Timeout;" becomes "Timeout".
            for (const char* palavra : {"EspdManNFeException", "EXCEPTION", "|", ";"})
                motivo.remove(QString::fromLatin1(palavra), Qt::CaseInsensitive);
            cadastro.MotivoRetorno = motivo;
            return;
        }
        cadastro.SituacaoRetorno = GetValueTag(QStringLiteral("cStat"), resposta);
        cadastro.MotivoRetorno = GetValueTag(QStringLiteral("xMotivo"), resposta);
        // GetValueTag stops at the first closing tag, so only the first registration is read here.
        leCadastro(GetValueTag(QStringLiteral("infCad"), resposta), cadastro, true);
        cadastro.CEP = SomenteNumeros(cadastro.CEP);
    } catch (const db::ConnectionLost&) {
        throw; // the session is gone: no failure of the service
    } catch (const std::exception& e) {
        // With the statuses empty, ConsultaCNPJ finds neither 111 nor 112 and returns -1.
        cadastro.SituacaoCadastro.clear();
        cadastro.SituacaoRetorno.clear();
        cadastro.MotivoRetorno = QString::fromUtf8(e.what());
    }
}

// Puts the registered address on the first radio button; the address found by CEP goes on the
// second.
void TF_SEFAZ::mostraCadastro() {
    L_nome->setCaption(XMLCadastro.Nome);
    R_endereco1->setText(XMLCadastro.Endereco + QLatin1Char(' ') + XMLCadastro.Numero + QLatin1Char(' ') +
                         XMLCadastro.Bairro + QLatin1Char(' ') + XMLCadastro.Cidade + QLatin1Char('-') +
                         XMLCadastro.UF);
    L_cep->setCaption(XMLCadastro.CEP);
}

// Returns 0 when the registration read has cSit "1", 1 when it has another value, and -1 when none
// could be read. The data stay in XMLCadastro for the caller.
int TF_SEFAZ::ConsultaCNPJ(std::int64_t CodigoEmpresa, const QString& CNPJ, const QString& UF) {
    progresso(QStringLiteral("Incializando variáveis de ambiente"));
    Inicializa(CodigoEmpresa);
    _TipoDocumento = TTipoDocumentoConsulta::tdCNPJ;
    _Documento = CNPJ;
    progresso(QStringLiteral("Manager eDoc Consultando Sefaz"));

    // Read into a separate record so that only the XML and the statuses are taken over at first;
    // the registration itself follows only on status 111.
    TXMLCadastro lido;
    try {
        ConsultaCadastroSefaz(CNPJ, UF, lido);
        XMLCadastro.XML = lido.XML;
        XMLCadastro.SituacaoRetorno = lido.SituacaoRetorno;
        XMLCadastro.MotivoRetorno = lido.MotivoRetorno;
        progresso(QStringLiteral("Analisando retorno"));
        progresso(QStringLiteral("Retorno: ") + XMLCadastro.SituacaoRetorno + QStringLiteral(" - ") +
                  XMLCadastro.MotivoRetorno);
    } catch (const db::ConnectionLost&) {
        throw; // the session is gone: no failure of the service
    } catch (const std::exception&) {
        // Reached when the parameter query fails, since the lookup turns its other errors into
        // MotivoRetorno itself. The empty status leads to -1 below.
        XMLCadastro.SituacaoRetorno.clear();
        progresso(QStringLiteral("Conexão com eDoc falhou"));
    }

    if (XMLCadastro.SituacaoRetorno == QLatin1String("111")) {
        XMLCadastro = lido;
        XMLCadastro.CEP = CepComHifen(XMLCadastro.CEP);
        mostraCadastro();
        return XMLCadastro.SituacaoCadastro == QLatin1String("1") ? 0 : 1;
    }
    if (XMLCadastro.SituacaoRetorno != QLatin1String("112"))
        return -1;

    // Several registrations: the one of our customer decides, else the first
    // active one.
    db::Query cliente;
    cliente.setDatabaseName(BaseDados);
    cliente.sql().add(
        QStringLiteral("select vorta.so_numero(inscricao_estadual) as ie from vorta_fin.cliente"));
    cliente.sql().add(QStringLiteral(" where vorta.so_numero(cgc) = vorta.so_numero(:cnpj)"));
    cliente.sql().add(QStringLiteral(" order by codigo_cliente"));
    cliente.param(u"cnpj").setText(CNPJ);
    cliente.open();
    // Stays empty when the CNPJ is not a customer yet; the loop then stops early only for an
    // active registration.
    const QString ieCliente = cliente.eof() ? QString() : cliente.field(u"ie").asText();

    const QString abre = QStringLiteral("<infCad>");
    const QString fecha = QStringLiteral("</infCad>");
    QString texto = XMLCadastro.XML;
    int resposta = -1;
    // Each round cuts the text after the next closing tag, so it gets shorter every time and the
    // loop must end.
    for (;;) {
        const qsizetype fim = texto.indexOf(fecha);
        if (fim < 0)
            break;
        const qsizetype inicio = texto.indexOf(abre);
        // An opening tag that is missing or lies behind the closing one gives an empty element,
        // which is skipped.
        const QString elemento =
            (inicio >= 0 && inicio < fim) ? texto.mid(inicio, fim + fecha.size() - inicio) : QString();
        texto = texto.mid(fim + fecha.size());
        if (elemento.contains(abre)) {
            const bool endereco = elemento.contains(QLatin1String("<ender>"));
            const QString conteudo = GetValueTag(QStringLiteral("infCad"), elemento);
            leCadastro(conteudo, XMLCadastro, endereco);
            if (endereco) {
                XMLCadastro.CEP = CepComHifen(XMLCadastro.CEP);
                mostraCadastro();
            }
            resposta = XMLCadastro.SituacaoCadastro == QLatin1String("1") ? 0 : 1;
            // Elements are taken in document order, and the first that is active or carries the
            // customer's number ends the search. With cSit 0, then 0 with the customer's number,
            // then 1, the second one stops it and the result is 1.
            if (resposta == 0 || (!ieCliente.isEmpty() && XMLCadastro.IE == ieCliente))
                return resposta;
        }
        if (texto.isEmpty())
            break;
    }
    // No element ended the search: the result is 1 with the last one read left in XMLCadastro, or
    // -1 if there was none.
    return resposta;
}

// The state is set before the modal call because FormShow displays it. The return value is
// _Resultado, set by the query button, not the dialog's modal result.
int TF_SEFAZ::ConsultaNovoCNPJ(std::int64_t CodigoEmpresa, const QString& CNPJ) {
    _CodigoEmpresa = CodigoEmpresa;
    _TipoDocumento = TTipoDocumentoConsulta::tdCNPJ;
    _Documento = CNPJ;
    ui::execModal(*this);
    return _Resultado;
}

// Runs the query and, if a registration was read, checks its CEP. Results 0, 1 and 3 open the
// address panel for confirmation; the others, such as -1 and 9, lead to the question about a new
// query.
void TF_SEFAZ::cxButton1Click() {
    _Resultado = ConsultaCNPJ(_CodigoEmpresa, _Documento, cmbUF->currentText());
    if (_Resultado == 0 || _Resultado == 1) {
        progresso(QStringLiteral("Validando CEP..."));
        if (!XMLCadastro.CEP.isEmpty()) {
            // Emptied first so that the address of an earlier query cannot remain when this lookup
            // finds none.
            _EnderecoCep = TEnderecoCep{};
            // Without a lookup function the code is 9, handled like a communication failure.
            const int cep = ConsultaCep ? ConsultaCep(XMLCadastro.CEP, _EnderecoCep) : 9;
            if (cep == -1) {
                progresso(QStringLiteral("CEP não encontrado!"));
                R_endereco2->setText(QStringLiteral("CEP não encontrado!"));
                R_endereco2->setEnabled(false);
                // The registration was read but its CEP is unknown: the panel still opens, with
                // the second address disabled.
                _Resultado = 3;
            } else if (cep == 0) {
                progresso(QStringLiteral("Escolha o endereço e clique em \"Confirmar\"."));
                R_endereco2->setEnabled(true);
                R_endereco2->setText(_EnderecoCep.Endereco + QLatin1Char(' ') + _EnderecoCep.Bairro +
                                     QLatin1Char(' ') + _EnderecoCep.Municipio + QLatin1Char('-') +
                                     _EnderecoCep.UF);
                _Resultado = 0;
            } else if (cep == 9) {
                progresso(
                    QStringLiteral("Problema de comunicação com WebService CEP. Verifique sua conexão com a "
                                   "Internet e tente consultar novamente."));
                _Resultado = 9;
            }
        }
    }
    if (_Resultado == 0 || _Resultado == 1 || _Resultado == 3) {
        Panel1->show();
        resize(width(), v_Height);
        b_confirmar->setEnabled(true);
        return;
    }
    if (ui::messageDlg(QStringLiteral("Deseja efetuar nova consulta?"), ui::MsgType::Confirmation,
                       ui::Yes | ui::No) == ui::mrYes) {
        // The form stays open so that another state can be chosen for the same document.
        cmbUF->setFocus();
        return;
    }
    done(ui::mrCancel);
}

void TF_SEFAZ::b_confirmarClick() {
    // With the first address selected, XMLCadastro goes back as it was read. The CEP is kept in
    // both cases, as it is the one the second address was looked up with.
    if (R_endereco2->isChecked()) {
        XMLCadastro.Endereco = _EnderecoCep.Endereco;
        XMLCadastro.Bairro = _EnderecoCep.Bairro;
        XMLCadastro.Cidade = _EnderecoCep.Municipio;
        XMLCadastro.UF = _EnderecoCep.UF;
        // The CEP lookup supplies no house number, and the registered one belongs to the address
        // just replaced.
        XMLCadastro.Numero.clear();
    }
    done(ui::mrOk);
}

VORTA_FORM(TF_SEFAZ) {
    return new TF_SEFAZ(owner);
}
