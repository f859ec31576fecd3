#pragma once

#include "C_SEFAZ.h"
#include "platform/ui/FormPointer.h"

#include <cstdint>
#include <functional>
#include <memory>

class TF_CEP;

enum class TTipoDocumentoConsulta { tdCNPJ, tdIE, tdCPF };
QString NomeDocumento(TTipoDocumentoConsulta tipo);

// A registration as the tax authority's reply describes it.
struct TXMLCadastro {
    QString XML;
    QString SituacaoRetorno;
    QString MotivoRetorno;
    QString SituacaoCadastro;
    QString Nome;
    QString Fantasia;
    QString CNPJ;
    QString IE;
    QString Endereco;
    QString Numero;
    QString Bairro;
    QString Cidade;
    QString CEP;
    QString UF;
    QString RegimeApuracao;
    QString CNAE;
};

// The postal service's address of a postal code, for the dialog's second
// address choice.
struct TEnderecoCep {
    QString Endereco;
    QString Bairro;
    QString Municipio;
    QString UF;
};

// Asks the state tax authority, through the company's electronic-document
// manager, whether a registration is active; replies are cached for a day.
class TF_SEFAZ : public TCF_SEFAZ {
    Q_OBJECT
public:
    explicit TF_SEFAZ(QWidget* owner);
    ~TF_SEFAZ() override;

    TXMLCadastro XMLCadastro;
    // Read time-out of the manager's reply.
    long ReadTimeout = 12000;
    // The postal-code lookup the dialog checks the registration's code with:
    // 0 found (address filled), -1 not found, 9 the service failed. The
    // postal-code form's own lookup to begin with.
    std::function<int(const QString& cep, TEnderecoCep& endereco)> ConsultaCep;
    // The postal-code form; lives as long as this form.
    std::unique_ptr<TF_CEP> F_CEP;

    // 0 active, 1 not active, -1 the lookup failed or gave no usable answer.
    int ConsultaCNPJ(std::int64_t CodigoEmpresa, const QString& CNPJ, const QString& UF);
    // Shows the form as a dialog that runs the same lookup; see _Resultado.
    int ConsultaNovoCNPJ(std::int64_t CodigoEmpresa, const QString& CNPJ);
    void Inicializa(std::int64_t CodigoEmpresa);

    static QString GetValueTag(const QString& sTag, const QString& sXML);
    static bool FindString(const QString& sSubString, const QString& sString);

    void cxButton1Click();
    void b_confirmarClick();

protected:
    void FormShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void ConsultaCadastroSefaz(const QString& documento, const QString& uf, TXMLCadastro& cadastro);
    void progresso(const QString& texto);
    void mostraCadastro();

    std::int64_t _CodigoEmpresa = 0;
    TTipoDocumentoConsulta _TipoDocumento = TTipoDocumentoConsulta::tdCNPJ;
    QString _Documento;
    int _Resultado = -1;
    TEnderecoCep _EnderecoCep;
    int v_Height = 0;
};

extern ui::FormPointer<TF_SEFAZ> F_SEFAZ;
