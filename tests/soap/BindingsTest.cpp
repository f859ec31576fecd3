/*
 * Checks the descriptions that the SOAP bindings enter in a Registry: interfaces, operations,
 * contracts, enumerations and types. Most tests read one shared registry holding the full set, and
 * those that count or compare single bindings fill a registry of their own. Further tests write
 * requests and responses from these descriptions and read them back, so a wrong description shows
 * in the XML as well. The namespaces are made up here, apart from the last two tests' checks of
 * how they are read from the settings and expanded.
 */
#include "soap/Bindings.h"
#include "platform/soap/Envelope.h"
#include "platform/soap/Error.h"
#include "runtime/Settings.h"
#include "soap/Description.h"

#include <gtest/gtest.h>

using namespace soap;
using soapbindings::Namespaces;

namespace {

// The values are given by position, so their order must follow the members of Namespaces. Distinct
// values make it visible when a binding uses the wrong one.
const Namespaces kNs{QStringLiteral("http://dc/"),    QStringLiteral("http://target/"),
                     QStringLiteral("http://arrays"), QStringLiteral("http://msg"),
                     QStringLiteral("http://meat/"),  QStringLiteral("http://mon/sivirafull/Service.asmx"),
                     QStringLiteral("http://pay/"),   QStringLiteral("Firma")};

QString dc(const char* path) {
    return kNs.root + QString::fromUtf8(path);
}

// Built on the first call and kept for the whole process, so the contracts and interfaces that the
// tests point to stay valid. It is const because a change by one test would reach the others.
const Registry& all() {
    static const Registry r = [] {
        Registry reg;
        soapbindings::registerBindings(reg, kNs);
        return reg;
    }();
    return r;
}

// Keeps the order of the fields, which the comparisons below check along with the names.
QStringList fieldNames(const ContractInfo& c) {
    QStringList r;
    for (const Field& f : c.fields)
        r << f.name;
    return r;
}

TEST(SoapBindings, InterfacesRegisterWithTheirOptionsInLoadOrder) {
    EXPECT_EQ(all().interfaceNames(),
              QStringList({"IKPWCep", "SiviraFullWebServiceSoap", "SiviraFullWebServiceHttpGet",
                           "SiviraFullWebServiceHttpPost", "LeitorCarnesWS", "ICargas", "INFe", "ICTe",
                           "IMDFe", "InvoiceCareServicesSoap", "IKPW", "VisiLog_Rotas_PRO_WSSoap",
                           "WSTransacional", "ATMWebSvrPortType"}));
    // Expected values per interface; the last column is the number of operations. %operationName%
    // is a placeholder that stays in the stored action and is filled in when soapAction() is asked
    // for one operation.
    const struct {
        const char* name;
        QString ns, encoding, action;
        bool document;
        int operations;
    } cases[] = {
        {"ICargas", kNs.target, "utf-8", kNs.target + "ICargas/%operationName%", true, 101},
        {"INFe", kNs.target, "utf-8", kNs.target + "INFe/%operationName%", true, 34},
        {"ICTe", kNs.target, "utf-8", kNs.target + "ICTe/%operationName%", true, 42},
        {"IMDFe", kNs.target, "utf-8", kNs.target + "IMDFe/%operationName%", true, 11},
        {"InvoiceCareServicesSoap", kNs.target, "utf-8", kNs.target + "%operationName%", true, 2},
        {"VisiLog_Rotas_PRO_WSSoap", kNs.target, "utf-8", kNs.target + "%operationName%", true, 3},
        {"LeitorCarnesWS", kNs.meat, "UTF-8", "", true, 1},
        {"IKPW", "urn:U_KPW-IKPW", "utf-8", "urn:U_KPW-IKPW#%operationName%", false, 9},
        {"ATMWebSvrPortType", "urn:ATMWebSvr", "ISO-8859-1", "urn:ATMWebSvr#%operationName%", false, 7},
        {"IKPWCep", "urn:U_KPW-IKPWCep", "utf-8", "urn:U_KPW-IKPWCep#%operationName%", false, 9},
        {"SiviraFullWebServiceSoap", kNs.monitor, "utf-8", kNs.monitor + "/%operationName%", true, 27},
        {"SiviraFullWebServiceHttpGet", kNs.monitor, "utf-8", "", false, 11},
        {"SiviraFullWebServiceHttpPost", kNs.monitor, "utf-8", "", false, 11},
        {"WSTransacional", kNs.payment, "", "", true, 1},
    };
    for (const auto& c : cases) {
        const Interface* i = all().interface(QString::fromUtf8(c.name));
        // Fatal, because the following lines use the pointer.
        ASSERT_NE(i, nullptr) << c.name;
        EXPECT_EQ(i->ns, c.ns) << c.name;
        EXPECT_EQ(i->encoding, c.encoding) << c.name;
        EXPECT_EQ(i->defaultSoapAction, c.action) << c.name;
        EXPECT_EQ(i->document, c.document) << c.name;
        EXPECT_EQ(i->operations.size(), c.operations) << c.name;
    }
    EXPECT_EQ(all().interface("ICargas")->guid, "{84AE44A1-D31A-3469-0250-07F89224BC94}");
    EXPECT_EQ(all().interface("ICargas")->soapAction("FecharCarga"), kNs.target + "ICargas/FecharCarga");
}

TEST(SoapBindings, ThePostalCodeServiceReturnsSequencesOfAddresses) {
    const Interface& cep = *all().interface("IKPWCep");
    EXPECT_EQ(cep.soapAction("ConsultaCep"), "urn:U_KPW-IKPWCep#ConsultaCep");
    const Operation& consulta = *cep.operation("ConsultaEndereco");
    QStringList params;
    for (const ParamInfo& p : consulta.params)
        params << p.name;
    EXPECT_EQ(params, QStringList({"pHashAut", "endereco", "bairro", "nome_munic", "uf", "limit", "pInfo"}));
    // The result is described as an array of the contract CepStruct, and the array also has a
    // registered type with a name of its own, CepStructArray.
    EXPECT_EQ(consulta.result, TypeRef::arrayOf(Kind::Contract, "urn:ActionWebService", "CepStruct"));
    const ContractInfo* c = all().contract("urn:ActionWebService", "CepStruct");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(fieldNames(*c), QStringList({"cod_munic", "cep", "endereco", "uf", "nome_munic", "bairro"}));
    ASSERT_NE(all().type("urn:ActionWebService", "CepStructArray"), nullptr);
}

TEST(SoapBindings, EachFreightBindingRegistersItsWholeDescription) {
    using Unit = void (*)(Registry&, const Namespaces&);
    // A binding's registration function with the counts it must leave. A description line that is
    // lost or entered twice shows up here even if no other test uses it.
    const struct {
        Unit unit;
        int operations, contracts, enums, types, itemNames, paramInfos;
    } cases[] = {
        {soapbindings::registerWSCargas, 101, 234, 91, 89, 117, 187},
        {soapbindings::registerWSNFe, 34, 87, 50, 30, 32, 82},
        {soapbindings::registerWSCTe, 42, 119, 62, 49, 53, 110},
        {soapbindings::registerWSMDFe, 11, 47, 32, 17, 21, 28},
    };
    for (const auto& c : cases) {
        // An empty registry per binding keeps the counts apart; the shared one also holds
        // contracts of the other bindings.
        Registry r;
        c.unit(r, kNs);
        const Registry::Counts& n = r.counts();
        EXPECT_EQ(n.operations, c.operations);
        EXPECT_EQ(n.methodInfos, c.operations);
        EXPECT_EQ(n.contracts, c.contracts);
        // For the first binding that is 2 * 234 = 468 classes.
        EXPECT_EQ(n.classes, 2 * c.contracts); // every contract has its element twin
        EXPECT_EQ(n.enums, c.enums);
        EXPECT_EQ(n.types, c.types);
        EXPECT_EQ(n.itemNames, c.itemNames);
        EXPECT_EQ(n.paramInfos, c.paramInfos);
    }
}

TEST(SoapBindings, FreightOperationsFollowTheRegistrationRules) {
    for (const char* name : {"ICargas", "INFe", "ICTe", "IMDFe"})
        for (const Operation& op : all().interface(name)->operations) {
            EXPECT_TRUE(op.registered && op.optional && op.nillable) << op.name.toStdString();
            // FecharCarga, for example, must return its value in an element named
            // FecharCargaResult.
            EXPECT_EQ(op.returnName, op.name + "Result");
            EXPECT_EQ(op.resultInfo.ns, dc("SGT.WebService"));
            EXPECT_TRUE(op.resultInfo.nillable);
        }
    const Interface& c = *all().interface("ICargas");
    const ParamInfo* faixa = c.operation("AtualizarFaixaTemperatura")->param("faixaInicial");
    // Registration details belong to one operation's parameter, not to its name: faixaInicial is
    // registered here, but in CriarFaixaTemperatura, checked next, it is not.
    EXPECT_TRUE(faixa->registered && faixa->nillable && faixa->ns.isEmpty());
    EXPECT_FALSE(c.operation("CriarFaixaTemperatura")->param("faixaInicial")->registered);
    const ParamInfo* forma = c.operation("AverbarCarga")->param("forma");
    EXPECT_TRUE(forma->registered);
    // An enumeration parameter cannot be nil, and its namespace is that of the enumeration, while
    // the nillable decimal above has none.
    EXPECT_FALSE(forma->nillable);
    EXPECT_EQ(forma->ns, dc("Dominio.Enumeradores"));
    EXPECT_EQ(c.operation("BuscarDocumentacao")->param("protocolo")->type.ns,
              dc("Dominio.ObjetosDeValor.Embarcador.Documentos"));
    const ParamInfo* lista = c.operation("AgruparCargas")->param("ProtocoloCargas");
    // A list of plain integers uses the namespace for arrays, and its items are elements named
    // "int".
    EXPECT_EQ(lista->ns, kNs.arrays);
    EXPECT_EQ(lista->itemName, "int");
    EXPECT_TRUE(c.operation("BuscarCargasPorTransportador")->params.isEmpty());
    const ParamInfo* stream = all().interface("INFe")->operation("EnviarArquivoXMLNFe")->param("arquivo");
    // The file content is a byte stream with the message namespace, and it cannot be nil.
    EXPECT_EQ(stream->type.kind, Kind::ByteStream);
    EXPECT_EQ(stream->ns, kNs.message);
    EXPECT_FALSE(stream->nillable);
}

TEST(SoapBindings, ContractsCarryTheirFieldsClassesAndItemNames) {
    const ContractInfo* protocolos =
        all().contract(dc("Dominio.ObjetosDeValor.WebService.Carga"), "Protocolos");
    ASSERT_NE(protocolos, nullptr);
    // Capitals sort before small letters, so the two protocolo fields come last. The order matters
    // because contracts are written field by field.
    EXPECT_EQ(fieldNames(*protocolos),
              QStringList({"Destinatario", "ParametroIdentificacaoCliente", "RastreamentoPedido", "Remetente",
                           "protocoloIntegracaoCarga", "protocoloIntegracaoPedido"}));
    EXPECT_EQ(protocolos->fields[0].type,
              TypeRef::contract(dc("Dominio.ObjetosDeValor.Embarcador.Pessoas"), "Pessoa"));

    const ContractInfo* motorista =
        all().contract(dc("Dominio.ObjetosDeValor.Embarcador.Carga"), "Motorista");
    EXPECT_EQ(motorista->fields.last().name, "tipoMotorista");
    const ContractInfo* veiculo = all().contract(dc("Dominio.ObjetosDeValor.WebService.Rest"), "Veiculo");
    // A vehicle holds a list of vehicles, so the contract refers to itself by name and must not
    // need to be complete before its fields are described.
    EXPECT_EQ(veiculo->fields[1].type, TypeRef::arrayOf(Kind::Contract, veiculo->ns, "Veiculo"));
    EXPECT_EQ(veiculo->fields[1].itemName, "Veiculo");

    // One binding that declares a name in four namespaces numbers its classes.
    Registry cargas;
    soapbindings::registerWSCargas(cargas, kNs);
    // The number belongs to the class and not to the XML: Pedido5 is the class of one contract and
    // Pedido its twin.
    const ContractInfo* firmPedido = cargas.contractByClass("WSCargas", "Pedido5");
    ASSERT_NE(firmPedido, nullptr);
    EXPECT_EQ(firmPedido->ns, dc("Dominio.ObjetosDeValor.WebService.Rest.Firma"));
    EXPECT_EQ(firmPedido->twinClass, "Pedido");
    // Either class name of a contract finds it. Pedido4 leads to the contract whose main class is
    // Pedido8, so the number in a name says nothing about the namespace.
    const ContractInfo* twin = cargas.contractByClass("WSCargas", "Pedido4");
    ASSERT_NE(twin, nullptr);
    EXPECT_EQ(twin->xmlName, "Pedido");
    EXPECT_EQ(twin->className, "Pedido8");
    EXPECT_EQ(twin->ns, dc("Dominio.ObjetosDeValor.WebService.Carregamento.EncaixeRetira"));
    ASSERT_NE(cargas.enumByTypeName("WSCargas", "UnidadeMedida2"), nullptr);
    EXPECT_EQ(cargas.enumByTypeName("WSCargas", "UnidadeMedida2")->xmlName, "UnidadeMedida");

    // Class names belong to their unit: "Empresa2" is a different contract in two units.
    EXPECT_EQ(all().contractByClass("WSCargas", "Empresa2")->ns, dc("Dominio.ObjetosDeValor"));
    EXPECT_EQ(all().contractByClass("WSMDFe", "Empresa2")->ns,
              dc("Dominio.ObjetosDeValor.Embarcador.Pessoas"));

    // The copies that several bindings register agree.
    QList<QStringList> localidade;
    for (auto unit : {soapbindings::registerWSCargas, soapbindings::registerWSNFe,
                      soapbindings::registerWSCTe, soapbindings::registerWSMDFe}) {
        // Separate registries are needed to see each binding's own copy of the contract; in the
        // shared one a lookup gives a single answer.
        Registry r;
        unit(r, kNs);
        localidade << fieldNames(*r.contract(dc("Dominio.ObjetosDeValor"), "Localidade"));
    }
    EXPECT_EQ(localidade.size(), 4);
    for (const QStringList& l : localidade)
        EXPECT_EQ(l, localidade[0]);
}

TEST(SoapBindings, EnumerationsKeepTheirValuesExactly) {
    const EnumInfo* conta =
        all().enumeration(dc("Dominio.ObjetosDeValor.Embarcador.Enumeradores"), "TipoContaBanco");
    // The accented letter and the order must survive registration, because the values are compared
    // as text.
    EXPECT_EQ(conta->values, QStringList({"Nenhum", "Corrente", "Poupança", "Salario"}));
    const EnumInfo* manuseio =
        all().enumeration(dc("Dominio.ObjetosDeValor.Embarcador.Enumeradores"), "InformacaoManuseio");
    EXPECT_EQ(manuseio->values.size(), 16);
    EXPECT_EQ(manuseio->values.last(), "Im99");
    // This value starts with a small letter and must not be adjusted to the usual capital.
    EXPECT_EQ(all()
                  .enumeration(dc("Dominio.ObjetosDeValor.Embarcador.Enumeradores"), "ParametroRateioFormula")
                  ->values[3],
              "porNotaFiscal");
    EXPECT_EQ(all().enumeration(dc("Dominio.ObjetosDeValor.Enumerador"), "OrgaoEmissorRG")->values.size(),
              17);
}

TEST(SoapBindings, PagedEnvelopeReadsThreeLevelsDeep) {
    const Interface& c = *all().interface("ICargas");
    // The answer nests three levels: the envelope contract with code and message, the page in
    // Objeto, and the list in Itens.
    const Operation& op = *c.operation("BuscarCargasAguardandoConfirmacaoCancelamento");
    EXPECT_EQ(op.result.name, "RetornoOfPaginacaoOfint51p1vPsU");
    const QString sgt = dc("SGT.WebService");
    // The prefixes carry the meaning here: response and result elements are in the target
    // namespace, contract fields in "a" and the integers in "b", the array namespace.
    const QByteArray xml =
        QStringLiteral("<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>"
                       "<BuscarCargasAguardandoConfirmacaoCancelamentoResponse xmlns=\"%1\">"
                       "<BuscarCargasAguardandoConfirmacaoCancelamentoResult xmlns:a=\"%2\" xmlns:b=\"%3\">"
                       "<a:CodigoMensagem>200</a:CodigoMensagem><a:Mensagem>Olá &lt;ok&gt;</a:Mensagem>"
                       "<a:Objeto><a:Itens><b:int>5</b:int><b:int>9</b:int></a:Itens>"
                       "<a:NumeroTotalDeRegistro>2</a:NumeroTotalDeRegistro></a:Objeto>"
                       "<a:Status>true</a:Status></BuscarCargasAguardandoConfirmacaoCancelamentoResult>"
                       "</BuscarCargasAguardandoConfirmacaoCancelamentoResponse></s:Body></s:Envelope>")
            .arg(kNs.target, sgt, kNs.arrays)
            .toUtf8();
    const Value r = readResponse(all(), c, op, xml);
    const Object& envelope = r.object();
    EXPECT_EQ(envelope.get("Mensagem").toString(), "Olá <ok>");
    // DataRetorno does not occur in the XML, so it must stay unset and not turn into an empty
    // date.
    EXPECT_FALSE(envelope.isSet("DataRetorno"));
    const Object& page = envelope.get("Objeto").object();
    EXPECT_EQ(page.get("NumeroTotalDeRegistro").toInteger(), 2);
    ASSERT_EQ(page.get("Itens").array().size(), 2u);
    EXPECT_EQ(page.get("Itens").array()[1].toInteger(), 9);
    // The same answer written back reads the same.
    EXPECT_EQ(readResponse(all(), c, op, writeResponse(all(), c, op, r)), r);
}

TEST(SoapBindings, FreightRequestWithNillableDecimalsAndNestedContracts) {
    const Interface& c = *all().interface("ICargas");
    const Operation& op = *c.operation("AtualizarFaixaTemperatura");
    // The values are matched to the parameters by position. Nil is written as an element with
    // xsi:nil, and the decimal travels as text, so 4.5 comes back as the same digits.
    const QByteArray xml = writeRequest(all(), c, op,
                                        {QStringLiteral("T1"), QStringLiteral("Resfriado & <seco>"), Nil{},
                                         DecimalValue{QStringLiteral("4.5")}});
    EXPECT_TRUE(xml.contains("xsi:nil=\"true\""));
    const std::vector<Value> back = readRequest(all(), c, op, xml);
    // The ampersand and angle brackets are escaped in writing and restored in reading.
    EXPECT_EQ(back[1].toString(), "Resfriado & <seco>");
    EXPECT_TRUE(back[2].isNil());
    EXPECT_EQ(back[3].toString(), "4.5");
    // A plain decimal parameter is not nillable.
    EXPECT_THROW(writeRequest(all(), c, *c.operation("AlterarQuantidadeContainerBooking"), {Nil{}}), Error);

    const Operation& viagem = *c.operation("SalvarNavioViagemDirecao");
    Object v(*all().contract(dc("Dominio.ObjetosDeValor.Embarcador.Carga"), "Viagem"));
    Object schedule(*all().contract(dc("Dominio.ObjetosDeValor.Embarcador.Carga"), "Schedule"));
    schedule.set("ETAConfirmado", true);
    // set() returns the object, which allows the two calls in a row. The schedule is moved into
    // the list and must not be used afterwards.
    v.set("Direcao", EnumValue{QStringLiteral("Norte")}).set("Schedules", Array{Value(std::move(schedule))});
    const QByteArray vxml = writeRequest(all(), c, viagem, {v});
    // An enumeration is written by the name of its value.
    EXPECT_TRUE(vxml.contains(">Norte<"));
    EXPECT_TRUE(vxml.contains("Schedule>")) << vxml.constData();
    // The direction and the nested schedule must come back equal to the object that was sent.
    EXPECT_EQ(readRequest(all(), c, viagem, vxml)[0], Value(v));
}

TEST(SoapBindings, BookingElementsAreAlwaysWrittenInTheirOwnOrder) {
    const Interface& c = *all().interface("ICargas");
    const Operation& op = *c.operation("RecebimentoBooking");
    Object booking(*all().contract(dc("Dominio.ObjetosDeValor.WebService.Carga"), "Booking"));
    // Nothing has been assigned yet and the field already counts as set, so a new booking is
    // written with its elements present.
    EXPECT_TRUE(booking.isSet("Reference"));
    const QByteArray xml = writeRequest(all(), c, op, {booking});
    const qsizetype first = xml.indexOf("ProtocolReferenceIntegration");
    const qsizetype second = xml.indexOf("ClientReference");
    // indexOf() gives -1 for a missing text, hence the test for a position above 0. The order is
    // the contract's own; alphabetical order would put ClientReference first.
    EXPECT_TRUE(first > 0 && second > first) << xml.constData();
    EXPECT_TRUE(xml.contains("xsi:nil=\"true\"")); // nested booking contracts never assigned
    EXPECT_EQ(readRequest(all(), c, op, xml)[0], Value(booking));
}

TEST(SoapBindings, DeliveryMonitoringWritesAlwaysFieldsAndSetStrings) {
    const Interface& soapPort = *all().interface("SiviraFullWebServiceSoap");
    const Operation& op = *soapPort.operation("ImportarViagem");
    Object viagem(*all().contract(kNs.monitor, "Viagem"));
    // A trip with nothing assigned: numbers and booleans are written with 0 and false, while texts
    // and lists that were not set are left out.
    QByteArray xml = writeRequest(all(), soapPort, op, {QStringLiteral("u"), QStringLiteral("p"), viagem});
    EXPECT_TRUE(xml.contains("IdCliente>0<"));
    EXPECT_TRUE(xml.contains("PossuiOrdemEspecial>false<"));
    EXPECT_FALSE(xml.contains("Placa"));
    EXPECT_FALSE(xml.contains("Entregas"));
    // Being set is what counts, not having content: once assigned, even an empty plate gets its
    // element.
    viagem.set("Placa", QString());
    xml = writeRequest(all(), soapPort, op, {QStringLiteral("u"), QStringLiteral("p"), viagem});
    EXPECT_TRUE(xml.contains("Placa")) << xml.constData();

    // Two class names lead to the same contract object, which is why the pointers are compared.
    // The XML name has no number.
    EXPECT_EQ(all().contractByClass("WSIntegracaoRavex", "Retorno2"),
              all().contractByClass("WSIntegracaoRavex", "Retorno"));
    EXPECT_EQ(all().contractByClass("WSIntegracaoRavex", "Retorno")->xmlName, "Retorno");
    EXPECT_EQ(all().contractByClass("WSIntegracaoRavex", "ReturnDataset2")->xmlName, "ReturnDataset");
    EXPECT_EQ(all().typeByName("WSIntegracaoRavex", "ArrayOfAnomalia2")->xmlName, "ArrayOfAnomalia");
    // A list with an item name given in the description keeps it, unlike Entregas below.
    EXPECT_EQ(all().contract(kNs.monitor, "programacao")->fields.last().itemName, "DestinatarioProgramacao");
    EXPECT_TRUE(
        all().contract(kNs.monitor, "Viagem")->fields[25].itemName.isEmpty()); // Entregas: runtime default
}

TEST(SoapBindings, FreightPaymentUsesUnqualifiedElements) {
    const Interface& ws = *all().interface("WSTransacional");
    const Operation& op = *ws.operation("execute");
    // The result element has a fixed name here instead of the operation name followed by "Result"
    // as in the freight services.
    EXPECT_EQ(op.resultElement(), "return");
    EXPECT_EQ(op.resultInfo.itemName, "fields");
    EXPECT_EQ(all().contract(kNs.payment, "requestTO")->fields[1].itemName, "fields");

    Object request(*all().contract(kNs.payment, "requestTO"));
    QByteArray xml = writeRequest(all(), ws, op, {request});
    // Nothing is set, so the argument is empty, and either spelling of an empty element is
    // accepted. The missing prefix shows that it is in no namespace.
    EXPECT_TRUE(xml.contains("<arg0></arg0>") || xml.contains("<arg0/>")) << xml.constData();
    request.set("context", QString());
    xml = writeRequest(all(), ws, op, {request});
    EXPECT_TRUE(xml.contains("context")) << xml.constData();
}

TEST(SoapBindings, MinorBindingsDescribeTheirOperations) {
    const Interface& kpw = *all().interface("IKPW");
    EXPECT_EQ(kpw.operation("AS_Execute")->result.kind, Kind::None);
    // An Out parameter carries data back from the service, in addition to a result if there is
    // one.
    EXPECT_EQ(kpw.operation("AS_GetRecords")->param("RecsOut")->mode, ParamMode::Out);
    const ContractInfo* nfe = all().contract("urn:U_KPW", "NFeStruct");
    // This contract has no element twin, unlike those of the freight bindings.
    EXPECT_TRUE(nfe->twinClass.isEmpty());
    EXPECT_EQ(nfe->fields.size(), 14);
    EXPECT_TRUE(nfe->fields[0].always);
    EXPECT_EQ(all().interface("ATMWebSvrPortType")->operation("averbaATM")->params.size(), 49);
    // Index 33 is the 34th of the 49 parameters. The spelling is the service's own element name
    // and must stay as it is.
    EXPECT_EQ(all().interface("ATMWebSvrPortType")->operation("averbaATM")->params[33].name,
              "ValorContainner");
    EXPECT_NE(all().type(kNs.target, "ObterDadosNFeResult"), nullptr);
}

TEST(SoapBindings, RpcStyleServicesWriteTypedUnqualifiedParameters) {
    const Interface& atm = *all().interface("ATMWebSvrPortType");
    const Operation& op = *atm.operation("averbaCTe");
    // The fourth value is itself an XML document, but it is sent as a string: its markup is
    // escaped and does not become part of the request's structure.
    const QByteArray xml = writeRequest(all(), atm, op,
                                        {QStringLiteral("u"), QStringLiteral("s"), QStringLiteral("1"),
                                         QStringLiteral("<CTe versao=\"3.00\"/>")});
    // In this style a parameter states its XSD type and has no namespace prefix.
    EXPECT_TRUE(xml.contains("<usuario xsi:type=\"xsd:string\">u</usuario>")) << xml.constData();
    EXPECT_TRUE(xml.contains("&lt;CTe versao=&quot;3.00&quot;/&gt;"));
    EXPECT_TRUE(xml.contains("urn:ATMWebSvr"));
    // Reading undoes the escaping and gives the inner document back unchanged.
    EXPECT_EQ(readRequest(all(), atm, op, xml)[3].toString(), "<CTe versao=\"3.00\"/>");
}

// The settings are read once a process: every setting this test needs is set first.
TEST(SoapBindings, NamespacesAndThePostalCodeServiceComeFromTheSettings) {
    // Both variables must be set before the first call of settings(); a value set later would be
    // ignored for the rest of the process. The other tests use kNs and do not read the settings.
    qputenv("VORTA_SOAP_TARGET_NAMESPACE", "http://elsewhere/");
    qputenv("VORTA_CEP_HASH_AUT", "hash");
    const runtime::CepSettings& cep = runtime::settings().cep;
    // No server is set above, so this is the default.
    EXPECT_EQ(cep.server, "http://localhost");
    EXPECT_EQ(cep.hashAut, "hash");
    EXPECT_EQ(cep.sessionInfo, "");
    const Namespaces n = Namespaces::fromSettings();
    EXPECT_EQ(n.target, "http://elsewhere/");
    EXPECT_EQ(n.root, "http://schemas.datacontract.org/2004/07/");
    EXPECT_EQ(n.arrays, "http://schemas.microsoft.com/2003/10/Serialization/Arrays");
    // Only the ending is compared, which leaves the host open.
    EXPECT_TRUE(n.monitor.endsWith("/sivirafull/Service.asmx"));
}

TEST(SoapBindings, NamespacesExpandFromSettings) {
    // "~" stands for the root namespace, "$firm" for a fixed path below the root that ends in the
    // firm's name, and "$target" for the target namespace. Text without such a mark comes back
    // unchanged, and %operationName% is left for soapAction().
    EXPECT_EQ(kNs.expand("~SGT.WebService"), "http://dc/SGT.WebService");
    EXPECT_EQ(kNs.expand("$firm"), "http://dc/Dominio.ObjetosDeValor.WebService.Rest.Firma");
    EXPECT_EQ(kNs.expand("$targetICargas/%operationName%"), "http://target/ICargas/%operationName%");
    EXPECT_EQ(kNs.expand("urn:ATMWebSvr"), "urn:ATMWebSvr");
    Registry r;
    // The contract line is followed by a field whose type is unknown. Registration must throw
    // instead of skipping the field, since a gap would otherwise first show in the XML.
    const char* const broken[] = {"contract $target X X -", "f Campo nonsense"};
    EXPECT_THROW(soapbindings::registerDescription(r, kNs, "Broken", broken), Error);
}

} // namespace
