/*
 * Draws the slaughter packing list as fixed-column text and keeps its own current line, which each
 * step leaves ready for the next. An entry point picks one of three format records, opens the
 * carcass query, takes the keys of its last and first rows as the weighing range and hands both to
 * a drawing object that lives for one run. That object writes the lot header, the carcass list,
 * the closing totals, then either a block per species or one combined table, and last the summary.
 * The configured sub-layouts switch columns and tables on top of the format record. The totals
 * query is shared by several steps, so each reopens it for its own scope before reading it.
 */
#include "RomaneioPadrao.h"

#include "CamposRomaneio.h"
#include "DadosRomaneio.h"
#include "Romaneio.h"
#include "platform/db/Format.h"
#include "platform/db/Query.h"
#include "platform/textprint/TextPrinter.h"
#include "runtime/Rotinas.h"
#include "runtime/U_VORTA.h"

#include <QFile>
#include <algorithm>
#include <map>
#include <vector>

namespace slaughter {

void EstadoRomaneio::VerificaQuebraPagina() {
    if (linha < 64)
        return;
    impressora.newPage();
    linha = 1;
    linha = 2;
}

void EstadoRomaneio::imp(int col, const QString& texto) const {
    // The blanks that right-align a number are not printed: where the layout
    // places a number's field over the end of the text before it (the piece
    // total's "00012,0" and the weight after it), the text keeps its digits.
    qsizetype brancos = 0;
    // A field "   12.50" placed at column 20 is written as "12.50" at column 23, so the number
    // stays where its padding put it.
    while (brancos < texto.size() && texto[brancos] == QLatin1Char(' '))
        ++brancos;
    impressora.write(linha, col + static_cast<int>(brancos), brancos == 0 ? texto : texto.mid(brancos));
}

// Moves to the next line before writing and makes no page check, so the caller must know that
// there is room.
void EstadoRomaneio::linhaItens(std::initializer_list<std::pair<int, QString>> itens) {
    ++linha;
    // The elements of an initializer list are const, so they are copied before sorting. The order
    // matters because the room of an item is worked out from its right-hand neighbour.
    std::vector<std::pair<int, QString>> porColuna(itens);
    std::sort(porColuna.begin(), porColuna.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < porColuna.size(); ++i) {
        // fim is the first column the item may not use. With items at 1 and 14 it is 13, giving 12
        // characters in columns 1 to 12 and a blank in 13. The last item may run to the printer's
        // last column: at 71 of 90 it gets 20 characters.
        const int fim = i + 1 < porColuna.size() ? porColuna[i + 1].first - 1 : impressora.columnCount + 1;
        imp(porColuna[i].first, cabeTexto(porColuna[i].second, fim - porColuna[i].first));
    }
}

// Both forms advance before each line, so the header starts one line below s.linha on entry and
// leaves it on the last line written. The number of lines varies with the form, DESTINO and the
// remarks; what follows must go on from s.linha rather than from a fixed line.
void CabecalhoLote(EstadoRomaneio& s, db::Query& c, bool compacto, bool comDestino) {
    const auto texto = [&c](QStringView campo) { return textoCampo(c.field(campo)); };
    // A start date that is not blank wins. Otherwise the slaughter date is formatted, and when
    // that is null too the value stays empty while its caption is still printed.
    const QString data =
        texto(u"DATA_INICIO").trimmed().isEmpty()
            ? (c.field(u"DATA_ABATE").isNull()
                   ? QString()
                   : db::formatDateTime(QStringLiteral("dd/mm/yyyy"), c.field(u"DATA_ABATE").asDateTime()))
            : texto(u"DATA_INICIO");
    const QString hora =
        texto(u"HORA_INICIO").trimmed().isEmpty() ? QStringLiteral("00:00") : texto(u"HORA_INICIO");
    // The values on the right stand a blank after their captions.
    constexpr int Valor = 71;
    const QString propriedade = texto(u"Propriedade Rural"), cidade = texto(u"Cidade"),
                  cabecas = texto(u"Cabeças"), especie = texto(u"Espécie"), ordem = texto(u"Ordem Compra"),
                  uf = texto(u"UF"), destino = texto(u"DESCRICAO_DESTINO");
    s.linhaItens(
        {{1, "PECUARISTA:"}, {14, texto(u"Pecuarista")}, {65, "LOTE:"}, {Valor, texto(u"NUMERO_LOTE")}});
    if (compacto) {
        s.linhaItens({{1, "PROPRIEDADE:"}, {14, propriedade}, {65, "OC:"}, {Valor, ordem}});
        s.linhaItens({{1, "CIDADE:"}, {14, cidade}, {65, "UF:"}, {Valor, uf}});
        // DATA in the middle leaves the head count 20 characters, columns 14 to 33.
        s.linhaItens(
            {{1, "QUANTIDADE:"}, {14, cabecas}, {35, "DATA:"}, {41, data}, {65, "HORA:"}, {Valor, hora}});
        s.linhaItens({{1, "ESPECIE:"}, {14, especie}});
        if (comDestino)
            s.linhaItens({{1, "DESTINO:"}, {14, destino}});
    } else {
        // SEQUENCIA: fills columns 60 to 69, which is why the values start at 71. It also shortens
        // the property name to 45 characters, against 50 in the compact form.
        s.linhaItens(
            {{1, "PROPRIEDADE:"}, {14, propriedade}, {60, "SEQUENCIA:"}, {Valor, texto(u"SEQUENCIA")}});
        s.linhaItens({{1, "CIDADE:"}, {14, cidade}, {65, "OC:"}, {Valor, ordem}});
        s.linhaItens({{1, "QUANTIDADE:"}, {14, cabecas}, {65, "UF:"}, {Valor, uf}});
        s.linhaItens({{1, "ESPECIE:"}, {14, especie}, {65, "DATA:"}, {Valor, data}});
        s.linhaItens({{1, "DESTINO:"}, {14, destino}, {65, "HORA:"}, {Valor, hora}});
    }
    // Remarks longer than a line go on in the next one, broken at a word.
    ++s.linha;
    s.imp(1, QStringLiteral("OBS:"));
    const QStringList obs = quebraTexto(texto(u"OBSERVACOES"), 75, 2);
    for (qsizetype i = 0; i < obs.size(); ++i) {
        // Only a second piece moves the line, since the first shares the line of the caption.
        // Empty remarks therefore still take up the caption's line.
        if (i > 0)
            ++s.linha;
        s.imp(14, obs[i]);
    }
}

// The name is cut before it is centred, so a long one cannot push the result past 80 columns.
// Leading blanks from the centring are turned into a column shift by imp.
QString NomeEmpresaCentrado(const db::Value& codigo_empresa) {
    return Centraliza(cabeTexto(NomeEmpresaRomaneio(codigo_empresa), 80), 80);
}

namespace {

// What sets the layouts apart: the header's form, the carcass line's
// columns, the pictures and the totals' column names.
struct FormatoRomaneio {
    // DATA and HORA on the quantity line and no SEQUENCIA (K, text file).
    bool cabecalhoCompacto;
    // Counts only with the compact header; the full form prints DESTINO whatever this says.
    bool linhaDestino;
    // Also sets the room for the species, which starts at column 58 and ends a blank before this
    // column.
    int colunaSigla;
    // Without the sequence at column 71, the typification code may take 10 characters instead of
    // 2.
    bool colunaSequencia;
    const char* contagemAnimais; // "QUANT. DE ANIMAIS:" and the piece count
    // Under LAYOUT_B the species blocks use ########0.00 instead of this picture.
    const char* pesoTotal;       // "TOTAL:" of the species blocks and RESUMO
    const char* quantidadeLinha; // rows of the class, typification, quality and D tables
    const char* pesoLinha;       // "PESO" of those rows
    // Used for the classification table under LAYOUT_B only; the typification table of that layout
    // keeps quantidadeLinha.
    const char* quantidadeClasseB;
    // This and the next two are field names looked up in Q_Totalizacao, not printed text, so they
    // must match the columns of that query exactly, accents included.
    const char* totalFinal;
    const char* qtdeCabecas;
    const char* media;
};

const FormatoRomaneio Padrao{.cabecalhoCompacto = false,
                             .linhaDestino = true,
                             .colunaSigla = 68,
                             .colunaSequencia = true,
                             .contagemAnimais = "00000.0",
                             .pesoTotal = "#,##0.00",
                             .quantidadeLinha = "0000.0",
                             .pesoLinha = "#,##0.00",
                             .quantidadeClasseB = "0000.0",
                             .totalFinal = "Total Final",
                             .qtdeCabecas = "Qtde Cabeças",
                             .media = "Média"};
const FormatoRomaneio LayoutK{.cabecalhoCompacto = true,
                              .linhaDestino = false,
                              .colunaSigla = 69,
                              .colunaSequencia = false,
                              .contagemAnimais = "00000.0",
                              .pesoTotal = "########0.00",
                              .quantidadeLinha = "0000.0",
                              .pesoLinha = "########0.00",
                              .quantidadeClasseB = "0000",
                              .totalFinal = "Total Final",
                              .qtdeCabecas = "Qtde Cabeças",
                              .media = "Média"};
// Unlike the other two, it shows counts without a decimal and reads the totals under column names
// without accents.
const FormatoRomaneio Arquivo{.cabecalhoCompacto = true,
                              .linhaDestino = true,
                              .colunaSigla = 69,
                              .colunaSequencia = false,
                              .contagemAnimais = "00000",
                              .pesoTotal = "########0.00",
                              .quantidadeLinha = "0000",
                              .pesoLinha = "########0.00",
                              .quantidadeClasseB = "0000",
                              .totalFinal = "Total_Final",
                              .qtdeCabecas = "Qtde_Cabecas",
                              .media = "Media"};

// A null field prints as zero, so "0000" gives "0000" and the column is not left blank.
QString numero(const char* picture, db::Field& f) {
    return db::formatNumber(QLatin1String(picture), f.isNull() ? db::Decimal(0) : f.asDecimal());
}

QString texto(db::Field& f) {
    return f.isNull() ? QString() : f.asText();
}

// Draws one run: the header from the current row of Q_PesagemCarcaca, the
// carcass list from Q_Principal, the totals for the lot and range given.
class Desenho {
public:
    // The data and the format are kept by reference and must outlive the drawing. The sub-layout
    // setting is read once here, so one printout cannot change layout halfway.
    Desenho(textprint::TextPrinter& impressora, DadosRomaneio& dados, const FormatoRomaneio& formato,
            const db::Value& empresa, std::int64_t lote, std::int64_t primeira, std::int64_t ultima)
        : s(impressora), d(dados), f(formato), empresa_(empresa), primeira_(primeira), ultima_(ultima),
          sub_(LeConfiguracao(QStringLiteral("layout_pesagem_carcaca"))), lote_(lote) {}

    // The order is fixed by the shared line counter and by the queries. Q_TotalEspecie drives the
    // species loop while especie reopens only other queries, so the loop keeps its place;
    // reopening Q_TotalEspecie inside the block would break it.
    void desenha() {
        cabecalho();
        lista();
        fechamento();
        if (sub(u"LAYOUT_D"))
            tabelaD();
        else
            for (d.abreTotal(*d.Q_TotalEspecie, lote_, primeira_, ultima_); !d.Q_TotalEspecie->eof();
                 d.Q_TotalEspecie->next())
                especie(d.Q_TotalEspecie->field(u"ID_ESPECIE_GADO").asInteger(),
                        texto(d.Q_TotalEspecie->field(u"DESCRICAO")));
        resumo();
    }

private:
    bool sub(QStringView nome) const { return subLayout(sub_, nome.toString()); }
    // 74 columns reach the end of the four-digit sequence that starts at 71. The combined table of
    // LAYOUT_D runs to column 78 and needs the longer rule.
    int larguraTraco() const { return sub(u"LAYOUT_D") ? 80 : 74; }
    void traco(int n) { s.imp(1, Replica(QLatin1Char('-'), n)); }
    // +n lines, then the page check.
    void avanca(int n = 1) {
        s.linha += n;
        s.VerificaQuebraPagina();
    }

    void cabecalho() {
        if (sub(u"LAYOUT_A")) {
            s.imp(1, NomeEmpresaCentrado(empresa_));
            s.linha = 2;
        }
        CabecalhoLote(s, *d.Q_PesagemCarcaca, f.cabecalhoCompacto, f.linhaDestino);
        ++s.linha;
        traco(larguraTraco());
    }

    // The typification's code, unless it is 'N'; read once per key.
    QString sigla(db::Field& id) {
        if (id.isNull())
            return {};
        const std::int64_t chave = id.asInteger();
        auto it = siglas_.find(chave);
        if (it == siglas_.end()) {
            db::Query q;
            q.sql().setLines({QStringLiteral("/*PRG# 3362*/"),
                              QStringLiteral("SELECT sigla, descricao FROM vorta_pec.tipificacao_gado"
                                             " WHERE id_tipificacao_gado = :id_tipificacao_gado")});
            q.param(u"id_tipificacao_gado").setInteger(chave);
            q.open();
            // Stays empty for a missing row, a null code or 'N'. The empty result is cached as
            // well, so such a key is not queried again for every carcass.
            QString codigo;
            if (!q.isEmpty() && !q.field(u"SIGLA").isNull() &&
                q.field(u"SIGLA").asText() != QLatin1String("N"))
                codigo = q.field(u"SIGLA").asText();
            it = siglas_.emplace(chave, codigo).first;
        }
        return it->second;
    }

    void lista() {
        db::Query& p = *d.Q_Principal;
        ++s.linha;
        s.coluna = 0;
        s.segundaColuna = false;
        const bool duas = sub(u"LAYOUT_A");
        for (p.first(); !p.eof(); p.next()) {
            // In the two-column list this cannot separate a pair: the line has not moved since the
            // left entry passed the same check.
            s.VerificaQuebraPagina();
            const bool unica = texto(p.field(u"PESAGEM_UNICA")) == QLatin1String("U");
            // Animals weighed whole are numbered by a running counter in list order, from 0001,
            // instead of by the carcass number in the row. The increment must happen once per row.
            const QString numero1 =
                unica ? db::formatNumber(QStringLiteral("0000"), db::Decimal(++s.contadorUnico))
                      : numero("0000", p.field(u"Número Carcaça1"));
            const QString codigo = sigla(p.field(u"ID_TIPIFICACAO_GADO"));
            const QString especie = texto(p.field(u"Espécie"));
            if (!duas) {
                s.imp(1, numero1);
                s.imp(9, numero("000.00", p.field(u"Peso")));
                // A whole-weighed animal has no second half, so those columns stay blank and the
                // total keeps its place.
                if (!unica) {
                    s.imp(32, numero("0000", p.field(u"Número Carcaça2")));
                    s.imp(40, numero("000.00", p.field(u"Peso2")));
                }
                s.imp(47, QStringLiteral("="));
                s.imp(49, numero("000.00", p.field(u"Total")));
                // The species keeps a blank before the code, the code before
                // the slaughter sequence.
                s.imp(58, cabeTexto(especie, f.colunaSigla - 59));
                if (!codigo.isEmpty())
                    s.imp(f.colunaSigla, cabeTexto(codigo, f.colunaSequencia ? 70 - f.colunaSigla : 10));
                if (f.colunaSequencia)
                    s.imp(71, numero("0000", p.field(u"SEQUENCIA_ABATE_REGISTRO")));
                ++s.linha;
                continue;
            }
            // The left entry spans columns 1 to 38 and the right one starts at 40. The right
            // entry's code starts at 76 and may run to 85.
            const int off = s.coluna;
            s.imp(off + 1, numero1);
            s.imp(off + 6, numero("000.00", p.field(u"Peso")));
            if (!unica) {
                s.imp(off + 13, numero("0000", p.field(u"Número Carcaça2")));
                s.imp(off + 18, numero("000.00", p.field(u"Peso2")));
            }
            s.imp(off + 25, QStringLiteral("="));
            s.imp(off + 27, numero("000.00", p.field(u"Total")));
            s.imp(off + 34, especie.left(2));
            // The left entry's code ends a blank before the right entry.
            if (!codigo.isEmpty())
                s.imp(off + 37, s.segundaColuna ? cabeTexto(codigo, 10) : cabeTexto(codigo, 2));
            if (s.segundaColuna) {
                s.segundaColuna = false;
                s.coluna = 0;
                ++s.linha;
            } else {
                s.segundaColuna = true;
                s.coluna = 39;
            }
        }
        // An odd number of carcasses leaves a line with only its left entry. Five carcasses take
        // three lines, and without this step the closing rule would be drawn over the third.
        if (s.segundaColuna)
            ++s.linha;
    }

    void fechamento() {
        s.VerificaQuebraPagina();
        traco(larguraTraco());
        s.VerificaQuebraPagina();
        if (sub(u"LAYOUT_B") || sub(u"LAYOUT_C") || sub(u"LAYOUT_D")) {
            db::Query& t = *d.Q_Totalizacao;
            d.abreTotal(t, lote_, primeira_, ultima_);
            // No check is needed here: the previous one leaves the line at 63 or less, so this
            // reaches 64 at most on the 66-line page.
            ++s.linha;
            // Each head counts as two pieces, so 6 head print as 12; a null count gives 0.
            const db::Decimal pecas =
                (t.field(u"QTDE_CABECAS_ITENS").isNull() ? db::Decimal(0)
                                                         : t.field(u"QTDE_CABECAS_ITENS").asDecimal()) *
                db::Decimal(2);
            s.imp(1, QStringLiteral("Total Pecas: ") +
                         db::formatNumber(QLatin1String(f.contagemAnimais), pecas));
            // With a seven-character count the text before ends in column 20, where this field
            // begins. The padding that imp drops is what keeps the last digit of the count.
            s.imp(20, AlinhaDireita(numero("########0.00", t.field(u"TOTAL_FINAL_ITENS")), 15) +
                          QStringLiteral("  Kg"));
            s.imp(42, QStringLiteral("Media Arroba: ") +
                          AlinhaDireita(numero("########0.00", t.field(u"MEDIA_ARROBA_ITEM")), 8));
        }
        avanca();
        ++s.linha;
        s.imp(1, Centraliza(QStringLiteral("TOTAL GERAL"), 80));
        avanca();
    }

    // "QUANT. DE ANIMAIS:", "TOTAL:" and "MEDIA:" of the open totals.
    void linhaTotais(const char* pesoTotal) {
        // Prints whatever scope Q_Totalizacao was last opened for, so the caller must open it for
        // the species or the whole lot first.
        db::Query& t = *d.Q_Totalizacao;
        s.imp(1, QStringLiteral("QUANT. DE ANIMAIS:"));
        s.imp(20, AlinhaDireita(numero(f.contagemAnimais, t.field(QString::fromUtf8(f.qtdeCabecas))), 7));
        s.imp(29, QStringLiteral("TOTAL:"));
        // The value is right-aligned in columns 35 to 44: "1,234.50" starts at 37, with Kg
        // following at 47.
        s.imp(35, AlinhaDireita(numero(pesoTotal, t.field(QString::fromUtf8(f.totalFinal))), 10));
        s.imp(47, QStringLiteral("Kg"));
        s.imp(51, QStringLiteral("MEDIA:"));
        s.imp(57, AlinhaDireita(numero("########0.00", t.field(QString::fromUtf8(f.media))), 10));
        s.imp(69, QStringLiteral("Kg"));
    }

    // A table's title, its rule and the line after it.
    void titulo(const QString& t) {
        // Leaves the line on the table's first row, ready for the caller's loop.
        s.imp(1, t);
        avanca();
        traco(74);
        avanca();
    }

    // LAYOUT_B widens the columns and leaves out the quality table. The queries are opened with
    // the species id, which narrows the totals to this block.
    void especie(std::int64_t id, const QString& descricao) {
        const bool b = sub(u"LAYOUT_B");
        d.abreTotal(*d.Q_Totalizacao, lote_, primeira_, ultima_, id);
        avanca(2);
        s.imp(1, descricao);
        s.VerificaQuebraPagina();
        ++s.linha;
        traco(74);
        avanca();
        linhaTotais(b ? "########0.00" : f.pesoTotal);
        avanca(2);

        db::Query& cl = *d.Q_CalcTotalClassif;
        d.abreTotal(cl, lote_, primeira_, ultima_, id);
        // An empty classification drops its title too, whereas the typification and quality tables
        // print their titles even without rows.
        if (!cl.isEmpty()) {
            if (b)
                titulo(AlinhaEsquerda(QStringLiteral("CLASSIFICACAO"), 15) +
                       AlinhaDireita(QStringLiteral("QTD."), 12) + AlinhaDireita(QStringLiteral("PESO"), 18) +
                       AlinhaDireita(QStringLiteral("MEDIA"), 21));
            else
                titulo(AlinhaEsquerda(QStringLiteral("CLASSIFICACAO"), 15) +
                       AlinhaDireita(QStringLiteral("QTD."), 8) + AlinhaDireita(QStringLiteral("PESO"), 15) +
                       AlinhaDireita(QStringLiteral("MEDIA"), 15));
            for (cl.first(); !cl.eof(); cl.next()) {
                s.imp(1, cabeTexto(texto(cl.field(u"DESCRICAO")), 15));
                // The columns follow the widths in the title: 15, 12 and 18 put the fields at 16,
                // 28 and 46, while 15, 8 and 15 put them at 16, 24 and 39. A change to a title
                // width must be made here too.
                if (b) {
                    s.imp(16, AlinhaDireita(numero(f.quantidadeClasseB, cl.field(u"Quantidade")), 12));
                    s.imp(28, AlinhaDireita(numero("########0.00", cl.field(u"Peso")), 18));
                    s.imp(46, AlinhaDireita(numero("########0.00", cl.field(u"Média")), 21));
                } else {
                    s.imp(16, AlinhaDireita(numero(f.quantidadeLinha, cl.field(u"Quantidade")), 8));
                    s.imp(24, AlinhaDireita(numero(f.pesoLinha, cl.field(u"Peso")), 15));
                    s.imp(39, AlinhaDireita(numero("########0.00", cl.field(u"Média")), 15));
                }
                avanca();
            }
        }

        db::Query& tp = *d.Q_TotalTipificacao;
        d.abreTotal(tp, lote_, primeira_, ultima_, id);
        avanca();
        if (b)
            titulo(AlinhaEsquerda(QStringLiteral("TIPIFICACAO"), 15) +
                   AlinhaDireita(QStringLiteral("QTD."), 12) + AlinhaDireita(QStringLiteral("PESO"), 18));
        else
            titulo(AlinhaEsquerda(QStringLiteral("TIPIFICACAO"), 15) +
                   AlinhaDireita(QStringLiteral("QTD."), 8) + AlinhaDireita(QStringLiteral("PESO"), 15));
        for (tp.first(); !tp.eof(); tp.next()) {
            s.imp(1, cabeTexto(texto(tp.field(u"DESCRICAO")), 15));
            if (b) {
                s.imp(16, AlinhaDireita(numero(f.quantidadeLinha, tp.field(u"Quantidade")), 12));
                s.imp(28, AlinhaDireita(numero("########0.00", tp.field(u"Peso")), 18));
            } else {
                s.imp(16, AlinhaDireita(numero(f.quantidadeLinha, tp.field(u"Quantidade")), 8));
                s.imp(24, AlinhaDireita(numero(f.pesoLinha, tp.field(u"Peso")), 15));
            }
            avanca();
        }
        if (b)
            return;

        db::Query& q = *d.Q_TotalQualidade;
        d.abreTotal(q, lote_, primeira_, ultima_, id);
        avanca();
        titulo(AlinhaEsquerda(QStringLiteral("QUALIDADE"), 15) + AlinhaDireita(QStringLiteral("QTD."), 8) +
               AlinhaDireita(QStringLiteral("PESO"), 15) + AlinhaDireita(QStringLiteral("MEDIA"), 15));
        for (q.first(); !q.eof(); q.next()) {
            s.imp(1, cabeTexto(texto(q.field(u"DESCRICAO")), 15));
            s.imp(16, AlinhaDireita(numero(f.quantidadeLinha, q.field(u"Quantidade")), 8));
            s.imp(24, AlinhaDireita(numero(f.pesoLinha, q.field(u"Peso")), 15));
            s.imp(39, AlinhaDireita(numero("########0.00", q.field(u"Média")), 15));
            avanca();
        }
    }

    // One table for all species in place of the blocks. The title widths 15, 15, 12, 10, 6 and 10
    // give the starting columns 16, 31, 43, 53, 59 and 69 used for the rows.
    void tabelaD() {
        db::Query& t = *d.Q_TotalLayout_D;
        d.abreTotal(t, lote_, primeira_, ultima_);
        ++s.linha;
        s.imp(1, AlinhaEsquerda(QStringLiteral("ESPECIE"), 15) +
                     AlinhaEsquerda(QStringLiteral("CLASSIFICACAO"), 15) +
                     AlinhaEsquerda(QStringLiteral("TIPIFICACAO"), 12) +
                     AlinhaEsquerda(QStringLiteral("QUALIDADE"), 10) +
                     AlinhaDireita(QStringLiteral("QTD."), 6) + AlinhaDireita(QStringLiteral("PESO"), 10) +
                     AlinhaDireita(QStringLiteral("MEDIA"), 10));
        avanca();
        traco(80);
        avanca();
        for (t.first(); !t.eof(); t.next()) {
            // Each text a blank short of the next column.
            s.imp(1, cabeTexto(texto(t.field(u"Espécie")), 14));
            s.imp(16, cabeTexto(texto(t.field(u"Classificação")), 14));
            s.imp(31, cabeTexto(texto(t.field(u"Tipificação")), 11));
            s.imp(43, cabeTexto(texto(t.field(u"Qualidade")), 9));
            s.imp(53, AlinhaDireita(numero(f.quantidadeLinha, t.field(u"Quantidade")), 6));
            s.imp(59, AlinhaDireita(numero("########0.00", t.field(u"Peso")), 10));
            s.imp(69, AlinhaDireita(numero("########0.00", t.field(u"Média")), 10));
            avanca();
        }
    }

    void resumo() {
        avanca(2);
        if (QuantidadeEspecies(lote_, primeira_, ultima_) <= 0)
            return;
        // Reopened without a species, because the last species block leaves this query narrowed to
        // its own id.
        d.abreTotal(*d.Q_Totalizacao, lote_, primeira_, ultima_);
        s.imp(1, QStringLiteral("RESUMO"));
        avanca();
        traco(larguraTraco());
        s.VerificaQuebraPagina();
        avanca();
        linhaTotais(f.pesoTotal);
    }

    EstadoRomaneio s;
    DadosRomaneio& d;
    const FormatoRomaneio& f;
    db::Value empresa_;
    std::int64_t primeira_;
    std::int64_t ultima_;
    db::Value sub_;
    std::int64_t lote_;
    // Typification codes by key, kept for this run only, so a code changed in the database shows
    // up in the next printout.
    std::map<std::int64_t, QString> siglas_;
};

// Reads the row the query stands on, so the caller moves to the first or last row beforehand. Zero
// stands for no key.
std::int64_t chave(db::Query& q) {
    return q.isEmpty() || q.field(u"ID_CARCACA_PESAGEM").isNull()
               ? 0
               : q.field(u"ID_CARCACA_PESAGEM").asInteger();
}

// The printed lists take the range from Q_Principal: the last key unless the
// print action has set it, the first key always.
void imprime(OrigemRomaneio& origem, const FormatoRomaneio& formato) {
    DadosRomaneio& dados = origem.dadosRomaneio();
    db::Query& p = *dados.Q_Principal;
    if (!p.isOpen())
        p.open();
    // Zero means the end of the range is not set yet. A value set earlier is kept, which limits
    // the totals to that key even if the list has later rows.
    if (origem.ultima_cabeca() == 0) {
        p.last();
        origem.ultima_cabeca() = chave(p);
    }
    p.first();
    // The range is stored on the order detail before the drawing is built, since the constructor
    // takes its values from there.
    origem.primeira_cabeca() = chave(p);
    // The totals are of the lot in the header.
    db::Field& lote = dados.Q_PesagemCarcaca->field(u"Lote");
    Desenho(origem.RDprint1(), dados, formato, origem.codigoEmpresa(), lote.isNull() ? 0 : lote.asInteger(),
            origem.primeira_cabeca(), origem.ultima_cabeca())
        .desenha();
}

} // namespace

void ImprimeRomaneioPadrao(OrigemRomaneio& origem) {
    imprime(origem, Padrao);
}

void ImprimeRomaneioLayoutK(OrigemRomaneio& origem) {
    imprime(origem, LayoutK);
}

void GeraArquivoRomaneioPadrao(textprint::TextPrinter& impressora, bool imprime, const QString& arquivo,
                               const db::Value& codigo_empresa, std::int64_t id_lote_abate) {
    // The drawing is passed as a callback that opens its own queries. They are local to it, so
    // they are released when it ends, also by an exception. The parameter imprime hides the
    // function of the same name here.
    emiteRomaneio(impressora, imprime, arquivo, 90, [&] {
        DadosRomaneio dados(nullptr, {}, Contagem::Carcaca);
        // The header query must be open before drawing, because the lot header is read from its
        // current row.
        dados.abreCabecalho(id_lote_abate);
        db::Query& p = *dados.Q_Principal;
        p.param(u"ID_LOTE_ABATE").setInteger(id_lote_abate);
        p.open();
        p.last();
        const std::int64_t ultima = chave(p);
        p.first();
        const std::int64_t primeira = chave(p);
        // The totals are of the lot asked for, also when its header has no
        // row (every settlement invoice of the lot left out).
        Desenho(impressora, dados, Arquivo, codigo_empresa, id_lote_abate, primeira, ultima).desenha();
    });
}

} // namespace slaughter
