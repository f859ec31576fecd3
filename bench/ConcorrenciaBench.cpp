// Twenty buyers at once on the same ten orders: each session (a process of
// its own, as each buyer runs the library in his own ERP) saves order edits
// through the order record and its save rules, item changes with the order's
// totals and instalments, and lot-price corrections, through the data layer,
// for 60 seconds (a few in a smoke run). Prints the saves per second, the
// 95th percentile of a save and counts deadlocks, lost updates and
// half-written documents.
//
// A lost update: a save acknowledged to its session whose value another
// acknowledged save replaced without having read it, and without the
// rows-changed message. Every saved value is a token unique to its session
// and save; each save records the token it read and the one it wrote. In a
// history without lost updates every written token but the row's last one is
// the token some later save read.
//
// Connects with the PG* environment to a database built from erpdb/.

#include "framework/Startup.h"
#include "platform/db/Database.h"
#include "platform/db/Decimal.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateParts.h"
#include "platform/db/UpdateSql.h"
#include "platform/ui/Dialogs.h"
#include "purchasing/U_OrdemCompraRegistro.h"
#include "purchasing/U_OrdemCompraRegras.h"
#include "runtime/Modulo.h"

#include "Conexao.h"
#include "MedianReporter.h"
#include "Modulo.h"

#include <libpq-fe.h>

#include <QApplication>
#include <QDate>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

// The program runs in two roles. Started plain, principal seeds the orders, launches copies of
// itself with --sessao, waits for them and merges their log files into the figures it reports.
// Started with --sessao, sessao builds one Sessao, whose trabalha picks an order and one of three
// edits at random until a shared end time, writing one-letter records to its log. The processes
// share the database, that end time and the log format, so a change to what Sessao writes needs
// the same change in principal's reader. Final row values are read once the sessions have ended.
constexpr int Sessoes = 20;
constexpr int Ordens = 10;
// The SQL in criaOrdens, valoresFinais and meioGravadas spells out 83000001 to 83000010 as
// literals. This constant and Ordens must keep matching them, since trabalha draws its order from
// PrimeiraOrdem to PrimeiraOrdem + Ordens - 1.
constexpr std::int64_t PrimeiraOrdem = 83000001;
// The same id that criaOrdens seeds as 800003. abreOrdem filters by it, so a mismatch would list
// no order and end the session.
constexpr std::int64_t Linha = 800003;
// trabalha searches the error text for this sentence to tell a refused save from a failed one. If
// the data layer's wording changed, refusals would be counted as failures.
const char* const LinhaAlterada =
    "Falha na gravação: o registro não foi encontrado ou foi alterado por outro usuário.";

using bench::conn;
using bench::run;
using bench::valor;

// A price as written down: without the zeros its column's scale adds.
std::string semZeros(const std::string& texto) {
    // "300.5000" becomes "300.5" and "300.0000" becomes "300". A text without a point is left
    // alone, so the zeros of a whole number such as "300" stay.
    std::string v = texto;
    if (v.find('.') != std::string::npos) {
        // The point itself stops this loop, so zeros before it are not reached and the string
        // cannot run empty.
        while (v.back() == '0')
            v.pop_back();
        if (v.back() == '.')
            v.pop_back();
    }
    return v;
}

int segundos() {
    // Used three times: for the sessions' end time, for the limit on waiting for them and as the
    // divisor of the saves per second.
    return bench::smoke() ? 3 : 60;
}

// Ten pending orders of one line slaughtered within a week, each with two
// items, two instalments of half the value and a lot with two prices.
void criaOrdens() {
    run("set client_min_messages to warning");
    // The settings and register rows from here to the rural property are added where missing and
    // stay after the run, so a repeated run finds them and goes on.
    run("insert into vorta.usuario_empresa (usuario, codigo_empresa)"
        " select upper(session_user), 1 where not exists (select 1 from vorta.usuario_empresa"
        " where usuario = upper(session_user) and codigo_empresa = 1)");
    // Slaughter within a month of today, as the save rules ask.
    run("insert into vorta_pec.parametros (codigo_empresa, dias_limite_abate) values (1, 30)"
        " on conflict (codigo_empresa) do update set dias_limite_abate = 30");
    run("insert into vorta_pec.parametro_ordem_compra_gado (id_parametro_ordem_compra_gado, codigo_empresa,"
        " unidade_compra, sequencial_especie_titulo) select 800001, 1, 'A', 1 where not exists"
        " (select 1 from vorta_pec.parametro_ordem_compra_gado where codigo_empresa = 1)");
    run("insert into vorta_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, ativa,"
        " tipo_processo) values (800003, 1, 'ABATE BOVINOS - CONCORRENCIA', 1, 'M') on conflict do nothing");
    run("insert into vorta_ven.entidade (id_entidade, codigo_entidade, nome, tipo_entidade, cpf_cnpj)"
        " values (83000001, 83000001, 'PECUARISTA CONCORRIDO', 'F', '12345678909'),"
        " (83000002, 83000002, 'ASSESSORIA CONCORRIDA LTDA', 'J', '11222333000181') on conflict do nothing");
    run("insert into vorta_pec.propriedade_rural (id_propriedade_rural, id_entidade, descricao)"
        " values (83000001, 83000001, 'FAZENDA DISPUTADA') on conflict do nothing");
    // An earlier run's orders go first.
    const std::string ordens = " between 83000001 and 83000010";
    // Dependent rows go before the rows they point to: prices, lots, instalments, items, orders.
    // One id range serves the five deletes because a lot is given the id of its order.
    run("delete from vorta_pec.lote_abate_preco where id_lote_abate" + ordens);
    run("delete from vorta_pec.lote_abate where id_lote_abate" + ordens);
    run("delete from vorta_pec.forma_pagamento_ordem_compra where id_ordem_compra_gado" + ordens);
    run("delete from vorta_pec.item_ordem_compra_gado where id_ordem_compra_gado" + ordens);
    run("delete from vorta_pec.ordem_compra_gado where id_ordem_compra_gado" + ordens);
    // Order g gets id 83000000 + g and dates from today to six days ahead (g % 7), inside the 30
    // days set above and the window abreOrdem filters by. The total, 40 * 18 * 300 = 216,000,
    // equals the two items inserted next, so meioGravadas starts from zero.
    run("insert into vorta_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, id_linha_producao,"
        " data_compra, data_emissao, data_embarque, data_abate, situacao, codigo_indice,"
        " id_entidade_proprietario, id_entidade_acessor, id_propriedade_rural, cabeca, valor_total,"
        " peso_morto, usuario, observacao)"
        " select 83000000 + g, 1, 800003, current_date, current_date, current_date + g % 7,"
        " current_date + g % 7, 'PE', 1, 83000001, 83000002, 83000001, 40, 40 * 18 * 300, 1, 'COMPRADOR',"
        " 'inicial' from generate_series(1, 10) g");
    // Item ids are 2 * order id + k, which keeps them distinct: order 83000001 has 166000002 and
    // 166000003, the next one 166000004 and 166000005. Two items of 20 heads at 18 * 300 make
    // 216,000.
    run("insert into vorta_pec.item_ordem_compra_gado (id_item_ordem_compra_gado, id_ordem_compra_gado,"
        " id_especie_gado, quantidade, peso_medio, valor_arroba, situacao, observacao)"
        " select 2 * (83000000 + g) + k, 83000000 + g, 1 + k, 20, 18, 300, 'PO', 'inicial'"
        " from generate_series(1, 10) g cross join generate_series(0, 1) k");
    // Two instalments of 50 percent, 108,000 each, which is what the session's own instalment
    // statement works out from a total of 216,000.
    run("insert into vorta_pec.forma_pagamento_ordem_compra (id_ordem_compra_gado, codigo_forma_pagamento,"
        " data, porcentagem, valor_parcela) select 83000000 + g, 1, current_date + 30 * k, 50,"
        " 40 * 18 * 300 / 2 from generate_series(1, 10) g cross join generate_series(1, 2) k");
    // The lot takes its order's id. corrigePreco relies on this: it uses one number both to find
    // the lot's prices and to lock the order.
    run("insert into vorta_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, numero_lote, sequencia,"
        " quantidade_prevista) select 83000000 + g, 83000000 + g, 1, 1, 40 from generate_series(1, 10) g");
    run("insert into vorta_pec.lote_abate_preco (id_lote_abate_preco, id_lote_abate, valor_unitario,"
        " quantidade, peso, peso_liquido, tipo_peso) select 2 * (83000000 + g) + k, 83000000 + g, 300, 20,"
        " 5000, 5000, 'M' from generate_series(1, 10) g cross join generate_series(0, 1) k");
}

// --- one session --------------------------------------------------------------------------

// Answers every message as the buyer's OK (a question with yes) and keeps its
// text for the log.
class Atendente : public ui::Seam {
public:
    // Filled while the session works and written to the log by sessao at the end, as the M
    // records.
    std::vector<QString> textos;
    int message(const ui::Message& m) override {
        textos.push_back(m.text);
        // The buttons are a set of bits: a message that offers Yes is answered with Yes, whatever
        // else it offers, and the others with OK.
        return (m.buttons & ui::Yes) != 0 ? ui::mrYes : ui::mrOk;
    }
    // The dialog is not shown but answered as cancelled, so a session with no one at the screen
    // does not wait on it.
    int runModal(QDialog&) override { return ui::mrCancel; }
};

using Relogio = std::chrono::steady_clock;

// The item's and the lot price's statements as their screens save them:
// refused over a row another session changed since it was read.
db::UpdateSql* modificacao(QObject* owner, std::initializer_list<const char*> linhas) {
    auto* u = new db::UpdateSql(owner);
    // The lines go in before checkRowChanges, which works on the finished statement. The OLD_
    // parameters stand for a column's value as it was read, so the row is found by its original
    // key.
    for (const char* l : linhas)
        u->modifySql() << QString::fromUtf8(l);
    db::checkRowChanges(*u);
    return u;
}

db::Query* consulta(QObject* owner, std::initializer_list<const char*> linhas) {
    auto* q = new db::Query(owner);
    for (const char* l : linhas)
        q->sql().add(QString::fromUtf8(l));
    return q;
}

class Sessao : public QObject {
public:
    // The initializers run in the order the fields are declared, and regras_ is built on
    // *registro_, so registro_ must stay declared before it. The seed differs by session (7919 for
    // the first, 15838 for the second), so the sessions draw different orders and edits, and a
    // session's draws repeat from run to run.
    Sessao(int numero, std::ofstream& log)
        : numero_(numero), log_(log), sorte_(static_cast<unsigned>(numero) * 7919U),
          registro_(new TOrdemCompraRegistro(this)), regras_(new TOrdemCompraRegras(*registro_, nullptr)),
          itens_(
              consulta(this, {"SELECT id_item_ordem_compra_gado, quantidade, observacao",
                              "  FROM vorta_pec.item_ordem_compra_gado WHERE id_ordem_compra_gado = :ordem",
                              " ORDER BY id_item_ordem_compra_gado"})),
          precos_(
              consulta(this, {"SELECT id_lote_abate_preco, valor_unitario FROM vorta_pec.lote_abate_preco",
                              " WHERE id_lote_abate = :lote ORDER BY id_lote_abate_preco"})),
          // Every save of an order's document takes the order's row first:
          // two saves never wait for each other's rows in opposite orders,
          // and the totals are worked out on the items as committed.
          trava_(consulta(this, {"SELECT id_ordem_compra_gado FROM vorta_pec.ordem_compra_gado",
                                 " WHERE id_ordem_compra_gado = :ordem FOR UPDATE"})),
          totais_(consulta(this,
                           {"SELECT sum(peso_medio * valor_arroba * quantidade) valor_total,",
                            "       sum(quantidade) cabecas",
                            "  FROM vorta_pec.item_ordem_compra_gado WHERE id_ordem_compra_gado = :ordem"})),
          parcelas_(consulta(this, {"UPDATE vorta_pec.forma_pagamento_ordem_compra",
                                    "   SET valor_parcela = porcentagem * CAST(:total AS numeric) / 100",
                                    " WHERE id_ordem_compra_gado = :ordem"})) {
        // regras_ was built with a null second argument. Making it a child of the session has it
        // destroyed together with it.
        regras_->setParent(this);
        // The record and the rules ask for the company and the line through these callbacks. The
        // values are fixed to the seeded company 1 and line, and they are in place before the
        // rules are installed.
        registro_->EmpresaSelecionada = [] { return std::int64_t{1}; };
        registro_->LinhaSelecionada = [] { return Linha; };
        regras_->EmpresaSelecionada = [] { return std::int64_t{1}; };
        regras_->Instala();
        // With cached updates a posted edit stays in memory until applyUpdates sends it. That lets
        // the edit happen outside the transaction and the lock be taken just before the statements
        // go out.
        itens_->setCachedUpdates(true);
        itens_->setUpdateObject(
            modificacao(this, {"UPDATE vorta_pec.item_ordem_compra_gado",
                               "   SET quantidade = :quantidade, observacao = :observacao",
                               " WHERE id_item_ordem_compra_gado = :OLD_id_item_ordem_compra_gado"}));
        precos_->setCachedUpdates(true);
        precos_->setUpdateObject(
            modificacao(this, {"UPDATE vorta_pec.lote_abate_preco", "   SET valor_unitario = :valor_unitario",
                               " WHERE id_lote_abate_preco = :OLD_id_lote_abate_preco"}));
    }

    void trabalha(Relogio::time_point fim) {
        // The time is checked between saves, so a save under way when the end comes is finished
        // and logged.
        while (Relogio::now() < fim) {
            // sorteia(10) gives 0 to 9, so the ids run from 83000001 to 83000010.
            const std::int64_t id = PrimeiraOrdem + sorteia(Ordens);
            const int tipo = sorteia(3);
            // The measured time covers the whole edit: reading the rows, the pause of pensa,
            // waiting for locks and the commit.
            const auto inicio = Relogio::now();
            try {
                if (tipo == 0)
                    editaOrdem(id);
                else if (tipo == 1)
                    alteraItem(id);
                else
                    corrigePreco(id);
                // Reached when the edit returned without an exception. Refused and failed saves
                // therefore add no time to the percentile.
                log_ << "S " << std::chrono::duration<double, std::milli>(Relogio::now() - inicio).count()
                     << '\n';
            } catch (const db::Error& e) {
                // Undone before the error is classified, so that the next turn of the loop starts
                // without an open transaction or pending changes.
                desfaz();
                // 40P01 is PostgreSQL's code for a detected deadlock, where the server cancels one
                // of the transactions waiting for each other.
                if (e.sqlState() == "40P01")
                    log_ << "D\n";
                else if (std::string(e.what()).find(LinhaAlterada) != std::string::npos)
                    log_ << "C\n";
                else
                    log_ << "E " << QString::fromUtf8(e.what()).simplified().toStdString() << '\n';
            } catch (const db::Abort&) {
                // Abort carries no text to log. What the rules told the buyer was kept by
                // Atendente and appears among the M records.
                desfaz();
                log_ << "R\n";
            }
        }
    }

private:
    // Both ends are included: sorteia(3) gives 0, 1 or 2. n must be at least 1, so a query whose
    // recordCount is passed here must have rows.
    int sorteia(int n) { return std::uniform_int_distribution<int>(0, n - 1)(sorte_); }
    // Session 3's seventeenth save writes "s3-17". The number is used up even if the save then
    // fails, so a later save does not repeat the token.
    QString token() { return QStringLiteral("s%1-%2").arg(numero_).arg(++salvos_); }
    // The buyer typing between reading the document and saving it.
    void pensa() { std::this_thread::sleep_for(std::chrono::milliseconds(sorteia(15))); }
    // The main query belongs to the order record. Its database is also the one whose transactions
    // the edits open and close.
    db::Query& ordem() { return *registro_->MainTable; }
    db::Database& base() { return ordem().database(); }

    void abreOrdem(std::int64_t id) {
        const QDate hoje = QDate::currentDate();
        // The seeded orders are bought today and slaughtered within six days, well inside 30 days
        // either way.
        registro_->FiltroPadrao(1, Linha, hoje.addDays(-30), hoje.addDays(30));
        ordem().param(u"ID_ORDEM_COMPRA_GADO").setInteger(id);
        ordem().open();
        // This is a std::runtime_error, which trabalha does not catch: it reaches main, the
        // session exits with 1 and principal fails the whole run.
        if (ordem().recordCount() != 1)
            throw std::runtime_error("order " + std::to_string(id) + " is not listed");
    }
    void travaOrdem(std::int64_t id) {
        // Closing first makes open run the SELECT ... FOR UPDATE again and take the lock in the
        // current transaction. The lock lasts until commit or rollback, so the caller must have
        // started a transaction.
        trava_->close();
        trava_->param(u"ordem").setInteger(id);
        trava_->open();
    }
    // Call this after the commit, since a record here means the save was acknowledged. The reader
    // splits the line at blanks, so both values must be non-empty and free of spaces; the seeded
    // "inicial", the tokens and the trimmed prices are.
    void grava(const char* tabela, std::int64_t chave, const QString& lido, const QString& escrito) {
        log_ << "A " << tabela << ' ' << chave << ' ' << lido.toStdString() << ' ' << escrito.toStdString()
             << '\n';
    }

    // The order's observation, through the order record: its save rules,
    // then its modify statement.
    void editaOrdem(std::int64_t id) {
        abreOrdem(id);
        const QString lido = ordem().field(u"Observação").asText();
        pensa();
        const QString escrito = token();
        ordem().edit();
        ordem().field(u"Observação").setText(escrito);
        // post puts the edit into the cached changes; applyUpdates sends them inside the
        // transaction.
        ordem().post();
        base().startTransaction();
        ordem().applyUpdates();
        base().commit();
        // Done after the commit succeeded: the cached changes are then marked as saved. Had the
        // commit thrown, they would still be pending for desfaz to cancel.
        ordem().commitUpdates();
        grava("ordem", id, lido, escrito);
    }

    // An item's heads, with the order's totals and instalments worked out
    // again on its items, saved together.
    void alteraItem(std::int64_t id) {
        abreOrdem(id);
        // Read before the pause, together with the items, because the order's row is written back
        // later in this edit and the log must state what it was based on.
        const QString lidoOrdem = ordem().field(u"Observação").asText();
        // Closed and opened again so that the rows are read anew, with the values other sessions
        // have committed meanwhile.
        itens_->close();
        itens_->param(u"ordem").setInteger(id);
        itens_->open();
        itens_->moveTo(sorteia(itens_->recordCount()));
        const std::int64_t item = itens_->field(u"id_item_ordem_compra_gado").asInteger();
        const QString lido = itens_->field(u"observacao").asText();
        pensa();
        const QString escrito = token();
        itens_->edit();
        // From 10 to 49 heads. Both items keep a positive quantity, so the totals stay above zero.
        itens_->field(u"quantidade").setInteger(10 + sorteia(40));
        itens_->field(u"observacao").setText(escrito);
        itens_->post();
        base().startTransaction();
        // Taken before the item is touched. A second session changing the same order waits here
        // until this one commits, and its totals then include this change.
        travaOrdem(id);
        itens_->applyUpdates();
        // Must follow the items' applyUpdates, or the sum would miss the new quantity. With items
        // of 20 and 20 heads and the first changed to 35, it gives 55 heads and 55 * 18 * 300 =
        // 297,000.
        totais_->close();
        totais_->param(u"ordem").setInteger(id);
        totais_->open();
        ordem().edit();
        ordem().field(u"Valor Total").setValue(totais_->field(u"valor_total").value());
        ordem().field(u"CABECA").setValue(totais_->field(u"cabecas").value());
        ordem().post();
        ordem().applyUpdates();
        // The total comes from the order's own field, so the instalments follow what the order was
        // saved with: 297,000 at 50 percent gives 148,500 each.
        parcelas_->param(u"total").setValue(ordem().field(u"Valor Total").value());
        parcelas_->param(u"ordem").setInteger(id);
        parcelas_->exec();
        // Item, order and instalments become visible together. An exception on the way here leaves
        // them to the rollback in desfaz, which is what keeps half-written orders from arising.
        base().commit();
        itens_->commitUpdates();
        ordem().commitUpdates();
        grava("item", item, lido, escrito);
        // The order's row went back with the observation this session read.
        grava("ordem", id, lidoOrdem, lidoOrdem);
    }

    // A lot price's unit value corrected.
    void corrigePreco(std::int64_t id) {
        precos_->close();
        // The order's id serves as the lot's id, as criaOrdens gave them the same number.
        precos_->param(u"lote").setInteger(id);
        precos_->open();
        precos_->moveTo(sorteia(precos_->recordCount()));
        const std::int64_t preco = precos_->field(u"id_lote_abate_preco").asInteger();
        // Trimmed so that a price compares equal as text, whatever number of decimals the column
        // returns.
        const QString lido = QString::fromStdString(
            semZeros(precos_->field(u"valor_unitario").asDecimal().toString().toStdString()));
        pensa();
        // 300 plus the session, the save in the decimals: unique per save.
        ++salvos_;
        // Session 7 at its save number 120 writes 307.0120. The counter is taken modulo 10,000, so
        // prices are unique for a session's first 10,000 saves, counting its order and item saves
        // too.
        const db::Decimal valor = db::Decimal::parse(
            QStringLiteral("%1.%2").arg(300 + numero_).arg(salvos_ % 10000, 4, 10, QLatin1Char('0')));
        // Brought to the same form as a price read back: 307.0120 is logged as 307.012, which the
        // next reader of the row will log as well.
        const QString escrito = QString::fromStdString(semZeros(valor.toString().toStdString()));
        precos_->edit();
        precos_->field(u"valor_unitario").setDecimal(valor);
        precos_->post();
        base().startTransaction();
        // Locks the order although a price row is changed, so that this edit queues with item
        // changes of the same order. The lot's id is the order's id.
        travaOrdem(id);
        precos_->applyUpdates();
        base().commit();
        precos_->commitUpdates();
        grava("preco", preco, lido, escrito);
    }

    void desfaz() {
        // An error may come before startTransaction or after the commit, so a rollback is made
        // just when a transaction is open.
        if (base().inTransaction())
            base().rollback();
        // These three queries hold edits. The lock and totals queries are read-only here and are
        // closed before their next use.
        for (db::Query* q : {&ordem(), itens_, precos_})
            if (q->isOpen()) {
                // A row still being edited has not reached the cached changes; cancel drops it
                // first, then cancelUpdates drops the changes already posted.
                if (q->state() != db::Query::State::Browse)
                    q->cancel();
                q->cancelUpdates();
            }
    }

    int numero_;
    // Owned by sessao, which declares it before the Sessao, so it outlives the session's use of
    // it.
    std::ofstream& log_;
    std::mt19937 sorte_;
    // One counter for the three kinds of edit, advanced by token and by corrigePreco.
    int salvos_ = 0;
    TOrdemCompraRegistro* registro_;
    TOrdemCompraRegras* regras_;
    db::Query* itens_;
    db::Query* precos_;
    db::Query* trava_;
    db::Query* totais_;
    db::Query* parcelas_;
};

int sessao(int numero, const std::string& arquivo, std::int64_t fimMs) {
    std::ofstream log(arquivo);
    // Installed before the module opens and shared with the seam, while this function keeps its
    // own pointer to read the texts afterwards.
    auto atendente = std::make_shared<Atendente>();
    ui::setSeam(atendente);
    bench::abreModulo();
    {
        // The inner block destroys the session and its queries before finalizeModule runs below.
        Sessao s(numero, log);
        // The end time arrives as wall-clock milliseconds, since a steady clock's reading need not
        // mean the same in another process. The remaining time is added to this process's steady
        // clock, so a later clock adjustment does not move the end.
        const auto agora = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::system_clock::now().time_since_epoch());
        s.trabalha(Relogio::now() + (std::chrono::milliseconds(fimMs) - agora));
    }
    // simplified turns line breaks into blanks, which keeps a message on one line for principal's
    // line-by-line reader.
    for (const QString& t : atendente->textos)
        log << "M " << t.simplified().toStdString() << '\n';
    runtime::finalizeModule();
    ui::setSeam(nullptr);
    return 0;
}

// --- the whole run --------------------------------------------------------------------------

struct Gravacao {
    // What the session read from the row and what it wrote. The two are equal when the row was
    // saved with this value unchanged.
    std::string lido, escrito;
};

// Tokens written and acknowledged that no later save read and the row does
// not hold.
int perdidas(const std::map<std::string, std::vector<Gravacao>>& porLinha,
             const std::map<std::string, std::string>& finais) {
    int total = 0;
    for (const auto& [linha, gravacoes] : porLinha) {
        // Sets are enough, as the question is whether a token was read at some point. The
        // sessions' logs can therefore be merged without putting their records in time order.
        std::set<std::string> lidos, escritos;
        for (const Gravacao& g : gravacoes) {
            lidos.insert(g.lido);
            // An unchanged value is a read, not a new write. It still counts in lidos, so an item
            // change that read an order's token shows that token was seen.
            if (g.escrito != g.lido)
                escritos.insert(g.escrito);
        }
        const auto final = finais.find(linha);
        // If two sessions both read "inicial" and write s1-1 and s2-1, and the row ends with s2-1,
        // then s1-1 was neither read nor kept and counts as one lost update. A row missing from
        // finais has its unread tokens counted too.
        for (const std::string& e : escritos)
            if (!lidos.contains(e) && (final == finais.end() || final->second != e))
                ++total;
    }
    return total;
}

std::map<std::string, std::string> valoresFinais() {
    std::map<std::string, std::string> finais;
    const auto le = [&](const std::string& tabela, const std::string& sql) {
        PGresult* r = PQexec(conn(), sql.c_str());
        if (PQresultStatus(r) != PGRES_TUPLES_OK) {
            // Copied before PQclear, which frees the message along with the result.
            const std::string erro = PQresultErrorMessage(r);
            PQclear(r);
            throw std::runtime_error(erro);
        }
        for (int i = 0; i < PQntuples(r); ++i) {
            std::string v = PQgetvalue(r, i, 1);
            // Prices as the sessions wrote them down.
            if (tabela == "preco")
                v = semZeros(v);
            // The key has the same form as principal's, such as "preco 166000002". perdidas looks
            // rows up by it, so both must change together.
            finais[tabela + ' ' + PQgetvalue(r, i, 0)] = v;
        }
        PQclear(r);
    };
    le("ordem", "select id_ordem_compra_gado, observacao from vorta_pec.ordem_compra_gado"
                " where id_ordem_compra_gado between 83000001 and 83000010");
    le("item", "select id_item_ordem_compra_gado, observacao from vorta_pec.item_ordem_compra_gado"
               " where id_ordem_compra_gado between 83000001 and 83000010");
    le("preco", "select id_lote_abate_preco, valor_unitario from vorta_pec.lote_abate_preco"
                " where id_lote_abate between 83000001 and 83000010");
    return finais;
}

// Orders whose stored totals or instalments disagree with their items.
int meioGravadas() {
    // Both comparisons round to cents before comparing, so a sum with more decimals is not taken
    // for a mismatch: 216,000 at 50 percent must be stored as 108,000.00. If the query fails,
    // valor returns an empty text and stoi throws, which fails the run instead of reporting zero.
    return std::stoi(valor(
        "select count(*) from vorta_pec.ordem_compra_gado o"
        " cross join lateral (select sum(i.peso_medio * i.valor_arroba * i.quantidade) valor,"
        "                            sum(i.quantidade) cabecas"
        "                       from vorta_pec.item_ordem_compra_gado i"
        "                      where i.id_ordem_compra_gado = o.id_ordem_compra_gado) t"
        " where o.id_ordem_compra_gado between 83000001 and 83000010"
        "   and (o.valor_total <> round(t.valor, 2) or o.cabeca <> t.cabecas"
        "        or exists (select 1 from vorta_pec.forma_pagamento_ordem_compra f"
        "                    where f.id_ordem_compra_gado = o.id_ordem_compra_gado"
        "                      and f.valor_parcela <> round(f.porcentagem * o.valor_total / 100, 2)))"));
}

int principal(const QString& programa) {
    criaOrdens();
    QTemporaryDir pasta;
    // The sessions start together two seconds from now, once all are up.
    const std::int64_t fimMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                                   std::chrono::system_clock::now().time_since_epoch())
                                   .count() +
                               4000 + segundos() * 1000;
    std::vector<std::unique_ptr<QProcess>> processos;
    for (int i = 1; i <= Sessoes; ++i) {
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // A session's results travel through its log file. Its standard error still reaches this
        // process's, so a failure message is seen.
        p->setStandardOutputFile(QProcess::nullDevice());
        // Four arguments, which with the program name make the argc of 5 that main tests for. The
        // log's name is the session's number, and the reading loop opens it by that name.
        p->start(programa, {QStringLiteral("--sessao"), QString::number(i),
                            pasta.filePath(QString::number(i)), QString::number(fimMs)});
        processos.push_back(std::move(p));
    }
    // A session that hangs (a dialog nobody answers, a lock never released)
    // fails the run instead of holding it.
    const auto limite = Relogio::now() + std::chrono::seconds(segundos() + 120);
    bool falhou = false;
    for (auto& p : processos) {
        // The limit is one instant for the whole group, so waiting for one session uses up the
        // time left for the next.
        const auto resta = std::chrono::duration_cast<std::chrono::milliseconds>(limite - Relogio::now());
        // Kept at 1 or more: the time left can be negative, and waitForFinished takes -1 as
        // waiting without limit.
        const int espera = static_cast<int>(std::max<std::int64_t>(resta.count(), 1));
        // The loop goes on after a failure, so the remaining sessions are also waited for or
        // killed before the exception below.
        if (!p->waitForFinished(espera) || p->exitStatus() != QProcess::NormalExit || p->exitCode() != 0) {
            falhou = true;
            p->kill();
            p->waitForFinished();
        }
    }
    if (falhou)
        throw std::runtime_error("a session failed or did not end");

    std::vector<double> tempos;
    int deadlocks = 0, conflitos = 0, recusas = 0, erros = 0;
    // Keyed by table and row id, such as "item 166000002", with the saves of the 20 sessions
    // gathered per row.
    std::map<std::string, std::vector<Gravacao>> porLinha;
    std::map<std::string, int> mensagens;
    for (int i = 1; i <= Sessoes; ++i) {
        std::ifstream log(pasta.filePath(QString::number(i)).toStdString());
        std::string linha;
        while (std::getline(log, linha)) {
            std::istringstream campos(linha);
            std::string tipo;
            campos >> tipo;
            if (tipo == "S") {
                double ms = 0;
                campos >> ms;
                tempos.push_back(ms);
            } else if (tipo == "A") {
                std::string tabela, chave;
                Gravacao g;
                campos >> tabela >> chave >> g.lido >> g.escrito;
                porLinha[tabela + ' ' + chave].push_back(g);
            } else if (tipo == "D") {
                ++deadlocks;
            } else if (tipo == "C") {
                // A refusal is the protection at work: the buyer was told, so it is reported apart
                // from failures and is not a lost update.
                ++conflitos;
            } else if (tipo == "R") {
                ++recusas;
            } else if (tipo == "E" || tipo == "M") {
                // Messages of both kinds are counted by their whole line, letter included, while M
                // records leave the error count alone.
                erros += tipo == "E" ? 1 : 0;
                ++mensagens[linha];
            }
        }
    }
    for (const auto& [texto, vezes] : mensagens)
        std::fprintf(stderr, "%dx %s\n", vezes, texto.c_str());
    std::sort(tempos.begin(), tempos.end());
    // With 200 saves the index is 190, the 191st shortest time. The test for an empty list comes
    // first because size() - 1 would wrap around on it.
    const double p95 = tempos.empty() ? 0 : tempos[std::min(tempos.size() - 1, tempos.size() * 95 / 100)];
    std::fprintf(stderr,
                 "vorta-concorrencia-bench: %zu saves, %d refused as changed by another user, %d refused by "
                 "the rules, %d failed\n",
                 tempos.size(), conflitos, recusas, erros);
    bench::figura("concurrent_saves_per_s", static_cast<double>(tempos.size()) / segundos(), 1,
                  "saves per second of 20 sessions changing the same 10 orders, their items and lot prices");
    bench::figura("concurrent_save_p95_ms", p95, 1, "95th percentile of one of those saves, in milliseconds");
    bench::figura("concurrent_deadlocks", deadlocks, 0, "saves among them that ended in a deadlock");
    bench::figura("concurrent_lost_updates", perdidas(porLinha, valoresFinais()), 0,
                  "acknowledged changes another save overwrote without the rows-changed message");
    bench::figura("concurrent_half_written", meioGravadas(), 0,
                  "orders whose totals or instalments disagree with their items after the run");
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // Set before QApplication is built, as that is when Qt chooses its platform. The sessions
    // inherit the variable, so they need no display either.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    try {
        // The end time is read with atoll because milliseconds since 1970 do not fit an int.
        if (argc == 5 && std::string(argv[1]) == "--sessao")
            return sessao(std::atoi(argv[2]), argv[3], std::atoll(argv[4]));
        return principal(QCoreApplication::applicationFilePath());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vorta-concorrencia-bench: %s\n", e.what());
        return 1;
    }
}
