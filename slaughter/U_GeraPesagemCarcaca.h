#pragma once

#include "C_GeraPesagemCarcaca.h"
#include "platform/ui/FormPointer.h"

#include <QDateTime>
#include <cstdint>
#include <functional>
#include <random>
#include <set>
#include <vector>

// Fills a slaughter lot's carcass weighings without a scale: one row per head
// with half-carcass weights drawn around an average, then a share of the
// lightest carcasses in the other quality classes. Can replace the lot's
// weighings and undo a run.
class TF_GeraPesagemCarcaca : public TCF_GeraPesagemCarcaca {
    Q_OBJECT
public:
    // For the lot that is current in the order detail's lots (its
    // ID_LOTE_ABATE, QUANTIDADE_PREVISTA and DATA_INICIO, read when created),
    // shown with the calendar's current order; weight classes are the
    // order's company's.
    TF_GeraPesagemCarcaca(QWidget* owner, db::DataSource* lote, db::DataSource* ordem,
                          std::int64_t codigo_empresa);
    ~TF_GeraPesagemCarcaca() override;

    void NumEdit1Exit();
    void NumEdit3Exit();
    void NumEdit3KeyDown(int& key);
    void SpeedButton12Click();
    void B_SairClick() override;
    void SpeedButton2Click();
    void SpeedButton1Click();

    void GeraPesagens();
    void SobrepoeCarcacas();
    void UpdateCarcacas();

    // A whole number from 0 to n - 1 (0 when n is 0 or less); seeded from
    // the clock when the form is shown. Tests put their own draw here.
    std::function<int(int n)> Random;

    // Rounds a half-carcass weight up to the next half kilogram.
    static double ArredondaMeioQuilo(double peso);

    double peso_minimo = 0;
    double peso_maximo = 0;
    double ValorPercentual = 0;
    double ValorRandomico = 0;
    double ValorCalculado = 0;
    int quantidade_cabecas = 0;
    std::int64_t numero_carcaca = 0;

protected:
    void FormShow() override;

private:
    std::int64_t idLote() const;
    double quantidadePrevista() const;
    struct Cabeca {
        double peso1 = 0;
        double peso2 = 0;
        std::int64_t classe = 0;
    };
    // Draws the two halves of one head into peso1 and peso2.
    void sorteiaPesos(double& peso1, double& peso2);
    std::int64_t classificacao(double pesoTotal);
    // Draws and classes every head of the run (one head alone weighs the
    // average, when umaNaMedia); refuses the average when a head has no
    // class.
    void SorteiaCabecas(bool umaNaMedia);
    // Refuses an empty or negative heads count, an unknown species and
    // (with media) an empty or negative average, at their fields.
    void VerificaParametros(bool media);
    void bindPesagem(db::Query& q, const Cabeca& c);
    void inserePesagem(const Cabeca& c);
    void excedeLote();

    std::int64_t id_lote_abate_;
    double quantidade_prevista_;
    QDateTime data_inicio_;
    std::int64_t codigo_empresa_;
    // The weighings this run wrote or overwrote: the only ones its quality
    // spread may change.
    std::set<std::int64_t> destaExecucao_;
    // The heads of the run, drawn before it writes.
    std::vector<Cabeca> sorteio_;
    std::mt19937 gerador_;
};

extern ui::FormPointer<TF_GeraPesagemCarcaca> F_GeraPesagemCarcaca;

// What the order detail's lots tab does: the generator for its current lot,
// modal, released when it closes (also when it fails).
void AbreGeraPesagemCarcaca(QWidget* owner, db::DataSource* lote, db::DataSource* ordem,
                            std::int64_t codigo_empresa);
