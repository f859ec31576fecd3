/*
 * Looks up postal codes through a web service and records the address found in the local database.
 * Consulta takes a code, fills Dados and has SincronizaTabelas add the missing city and code rows.
 * Pesquisa shows the dialog, where LocalizarClick lists matches for an address, then passes the
 * chosen row's code to Consulta. Its result is -2 when the dialog is not accepted, otherwise that
 * of Consulta: 0 found, -1 no match, 9 failure.
 */
#include "U_CEP.h"

#include "WS_CEP.h"
#include "platform/db/DataSource.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Menus.h"
#include "runtime/Rotinas.h"
#include "runtime/Settings.h"
#include "runtime/U_VORTA.h"

#include <QSpinBox>
#include <exception>
#include <stdexcept>

namespace {

const QString BaseDados = QStringLiteral("Data_Base");
const int TamanhoColuna = 20;

} // namespace

// Expects digits without a hyphen: 01310100 becomes 01310-100. A text shorter than five characters
// gets the hyphen at its end, so 123 becomes 123-, and an empty one stays empty.
QString CepComHifen(QString cep) {
    if (!cep.isEmpty())
        cep.insert(std::min<qsizetype>(5, cep.size()), QLatin1Char('-'));
    return cep;
}

// The server is taken from the settings once, here, whereas the hash and session data are read at
// each call.
TF_CEP::TF_CEP(QWidget* owner) : TCF_CEP(owner), Servidor(runtime::settings().cep.server) {
    // A failed search reaches the error form.
    ui::on(B_Localizar, &QPushButton::clicked, this, [this] { LocalizarClick(); });
    MLocalizar->onClick = [this] { LocalizarClick(); };
    // OK, its menu item and a double click on the grid all close with mrOk, the one result on
    // which Pesquisa goes on.
    ui::on(B_OK, &QPushButton::clicked, this, [this] { done(ui::mrOk); });
    MOK->onClick = [this] { done(ui::mrOk); };
    Grid->onDblClick = [this] { done(ui::mrOk); };
    ui::on(B_Cancela, &QPushButton::clicked, this, [this] { done(ui::mrCancel); });
    MCancela->onClick = [this] { done(ui::mrCancel); };
}

std::shared_ptr<THTTPRIO> TF_CEP::rio() const {
    auto r = std::make_shared<THTTPRIO>();
    r->ReadTimeout = ReadTimeout;
    return r;
}

void TF_CEP::Inicializa() {
    Dados = TDadosCEP{};
}

// Dados is cleared first, so -1 leaves it blank. After 9 it may already hold the service's answer,
// because the tables are updated last; rely on it only after 0.
int TF_CEP::Consulta(const QString& pCEP) {
    Inicializa();
    try {
        // Callers write the code with its hyphen; only the digits travel.
        const QString cep = SomenteNumeros(pCEP);
        const runtime::CepSettings& s = runtime::settings().cep;
        const CepStructArray r = GetIKPWCep(false, EnderecoServicoCep(Servidor), rio())
                                     ->ConsultaCep(s.hashAut, cep, s.sessionInfo);
        if (r.empty())
            return -1;
        // Only the first match is used.
        const CepStruct& e = r.front();
        Dados.CodigoMunicipio = e.cod_munic;
        // The hyphenated form is also the one searched for and stored in vorta_fin.cep.
        Dados.CEP = CepComHifen(e.cep);
        Dados.Endereco = e.endereco;
        Dados.UF = e.uf;
        Dados.Municipio = e.nome_munic;
        Dados.Bairro = e.bairro;
        SincronizaTabelas();
        return 0;
    } catch (const db::ConnectionLost&) {
        throw; // the session is gone: no failure of the service
    } catch (const std::exception&) {
        // The message is dropped here; an invalid city code thrown by SincronizaTabelas also ends
        // as 9.
        return 9;
    }
}

// The city comes first because the postal-code row stores its id. It is matched by state and name,
// not by the IBGE code.
void TF_CEP::SincronizaTabelas() {
    db::Query cidade;
    cidade.setDatabaseName(BaseDados);
    cidade.sql().add(QStringLiteral("select id_cidade from vorta_fin.cidade"));
    cidade.sql().add(QStringLiteral(" where uf = :uf and descricao = :descricao"));
    cidade.param(u"uf").setText(Dados.UF);
    cidade.param(u"descricao").setText(Dados.Municipio);
    cidade.open();
    if (!cidade.eof()) {
        Dados.IDCidade = cidade.field(u"id_cidade").asInteger();
    } else {
        // The code is needed only for a new city, so a known one passes unchecked. Surrounding
        // blanks are accepted, but an empty or non-numeric code throws before a sequence number is
        // drawn.
        bool numero = false;
        const qlonglong ibge = Dados.CodigoMunicipio.trimmed().toLongLong(&numero);
        if (!numero)
            throw std::invalid_argument("Código de município inválido: " +
                                        Dados.CodigoMunicipio.toStdString());
        // The same number serves as both id_cidade and codigo.
        Dados.IDCidade = ProximoSequencial(QStringLiteral("VORTA_FIN.SQ_CIDADE"));
        db::Query insere;
        insere.setDatabaseName(BaseDados);
        insere.sql().add(QStringLiteral(
            "insert into vorta_fin.cidade (id_cidade, codigo, descricao, uf, codigo_municipio_ibge)"));
        insere.sql().add(QStringLiteral("values (:id, :codigo, :descricao, :uf, :ibge)"));
        insere.param(u"id").setInteger(Dados.IDCidade);
        insere.param(u"codigo").setInteger(Dados.IDCidade);
        insere.param(u"descricao").setText(Dados.Municipio);
        insere.param(u"uf").setText(Dados.UF);
        insere.param(u"ibge").setInteger(ibge);
        insere.exec();
    }

    db::Query cep;
    cep.setDatabaseName(BaseDados);
    cep.sql().add(QStringLiteral("select cep from vorta_fin.cep where cep = :cep"));
    cep.param(u"cep").setText(Dados.CEP);
    cep.open();
    // A code already stored is left as it is, even if the service now gives another street or
    // district.
    if (!cep.eof())
        return;
    db::Query insere;
    insere.setDatabaseName(BaseDados);
    insere.sql().add(QStringLiteral("insert into vorta_fin.cep (cep, logradouro, codigo_cidade, bairro)"));
    insere.sql().add(QStringLiteral("values (:cep, :logradouro, :cidade, :bairro)"));
    insere.param(u"cep").setText(Dados.CEP);
    insere.param(u"logradouro").setText(Dados.Endereco);
    insere.param(u"cidade").setInteger(Dados.IDCidade);
    insere.param(u"bairro").setText(Dados.Bairro);
    insere.exec();
}

void TF_CEP::LocalizarClick() {
    const runtime::CepSettings& s = runtime::settings().cep;
    // The service answers before the old list is closed, so an exception from the call leaves the
    // earlier results in place.
    const CepStructArray r =
        GetIKPWCep(false, EnderecoServicoCep(Servidor), rio())
            ->ConsultaEndereco(s.hashAut, edtEnd->text(), edtBairro->text(), edtMunic->text(), edtUf->text(),
                               spnLimite->value(), s.sessionInfo);
    CDS->close();
    CDS->open();
    // The columns hold 20 characters, as the list always did.
    const auto coluna = [](const QString& texto) { return texto.left(TamanhoColuna); };
    for (const CepStruct& e : r) {
        CDS->append();
        // Eight digits plus the hyphen make 9 characters, so the cut at 20 does not touch the code
        // Pesquisa reads back. Longer texts do lose their end: Rua Quinze de Novembro becomes Rua
        // Quinze de Novemb.
        CDS->field(u"Cep").setText(coluna(CepComHifen(e.cep)));
        CDS->field(u"Endereco").setText(coluna(e.endereco));
        CDS->field(u"Bairro").setText(coluna(e.bairro));
        CDS->field(u"Municipio").setText(coluna(e.nome_munic));
        CDS->field(u"Uf").setText(coluna(e.uf));
        CDS->post();
    }
    // Appending leaves the last row current; going back makes the first match the one taken if the
    // user simply presses OK.
    CDS->first();
    Grid->setFocus();
}

int TF_CEP::Pesquisa() {
    if (ui::execModal(*this) != ui::mrOk)
        return -2;
    // Only the code is taken from the current row, and Consulta fetches the address again, because
    // the grid's texts may be cut. With no list or no rows, the code is empty and Consulta is
    // still called.
    const QString cep = CDS->isOpen() && !CDS->isEmpty() ? CDS->field(u"Cep").asText() : QString();
    return Consulta(cep);
}

VORTA_FORM(TF_CEP) {
    return new TF_CEP(owner);
}
