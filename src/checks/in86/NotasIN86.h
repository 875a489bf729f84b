#pragma once
// The IN86 goods-note checks: headers, lines, PIS/Pasep and Cofins complements of lines and
// withheld-tax complements of headers, of the company's own notes and of the notes issued by
// third parties.
#include "checks/in86/In86CheckWindow.h"

namespace vexqz::checks {

DefinicaoIN86 definicaoNfPM();
DefinicaoIN86 definicaoNfPI();
DefinicaoIN86 definicaoNfPiC();
DefinicaoIN86 definicaoNfPmC();
DefinicaoIN86 definicaoNfTM();
DefinicaoIN86 definicaoNfTI();
DefinicaoIN86 definicaoNfTiC();
DefinicaoIN86 definicaoNfTmC();
// The service notes not subject to ICMS.
DefinicaoIN86 definicaoNfSM();
DefinicaoIN86 definicaoNfSI();
DefinicaoIN86 definicaoNfSiC();
DefinicaoIN86 definicaoNfSmC();
DefinicaoIN86 definicaoNfsTM();
DefinicaoIN86 definicaoNfsTI();
DefinicaoIN86 definicaoNfsTiC();
DefinicaoIN86 definicaoNfsTmC();

// The windows (named as their menu entries open them).
class frmConQZNfPM : public In86CheckWindow {
public:
    explicit frmConQZNfPM(QWidget* parent = nullptr) : In86CheckWindow(definicaoNfPM(), parent) {}
};
class frmConQZNfPI : public In86CheckWindow {
public:
    explicit frmConQZNfPI(QWidget* parent = nullptr) : In86CheckWindow(definicaoNfPI(), parent) {}
};
class frmConQZNfPiC : public In86CheckWindow {
public:
    explicit frmConQZNfPiC(QWidget* parent = nullptr) : In86CheckWindow(definicaoNfPiC(), parent) {}
};
class frmConQZNfPmC : public In86CheckWindow {
public:
    explicit frmConQZNfPmC(QWidget* parent = nullptr) : In86CheckWindow(definicaoNfPmC(), parent) {}
};
class frmConQZNfTM : public In86CheckWindow {
public:
    explicit frmConQZNfTM(QWidget* parent = nullptr) : In86CheckWindow(definicaoNfTM(), parent) {}
};
class frmConQZNfTI : public In86CheckWindow {
public:
    explicit frmConQZNfTI(QWidget* parent = nullptr) : In86CheckWindow(definicaoNfTI(), parent) {}
};
class frmConQZNfTiC : public In86CheckWindow {
public:
    explicit frmConQZNfTiC(QWidget* parent = nullptr) : In86CheckWindow(definicaoNfTiC(), parent) {}
};
class frmConQZNfTmC : public In86CheckWindow {
public:
    explicit frmConQZNfTmC(QWidget* parent = nullptr) : In86CheckWindow(definicaoNfTmC(), parent) {}
};

class frmConQZNfSM : public In86CheckWindow {
public:
    explicit frmConQZNfSM(QWidget* parent = nullptr) : In86CheckWindow(definicaoNfSM(), parent) {}
};
class frmConQZNfSI : public In86CheckWindow {
public:
    explicit frmConQZNfSI(QWidget* parent = nullptr) : In86CheckWindow(definicaoNfSI(), parent) {}
};
class frmConQZNfSiC : public In86CheckWindow {
public:
    explicit frmConQZNfSiC(QWidget* parent = nullptr) : In86CheckWindow(definicaoNfSiC(), parent) {}
};
class frmConQZNfSmC : public In86CheckWindow {
public:
    explicit frmConQZNfSmC(QWidget* parent = nullptr) : In86CheckWindow(definicaoNfSmC(), parent) {}
};
class frmConQZNfsTM : public In86CheckWindow {
public:
    explicit frmConQZNfsTM(QWidget* parent = nullptr) : In86CheckWindow(definicaoNfsTM(), parent) {}
};
class frmConQZNfsTI : public In86CheckWindow {
public:
    explicit frmConQZNfsTI(QWidget* parent = nullptr) : In86CheckWindow(definicaoNfsTI(), parent) {}
};
class frmConQZNfsTiC : public In86CheckWindow {
public:
    explicit frmConQZNfsTiC(QWidget* parent = nullptr) : In86CheckWindow(definicaoNfsTiC(), parent) {}
};
class frmConQZNfsTmC : public In86CheckWindow {
public:
    explicit frmConQZNfsTmC(QWidget* parent = nullptr) : In86CheckWindow(definicaoNfsTmC(), parent) {}
};

// What the note checks share: the goods notes of the company and of third parties, the
// service notes of both. A family names its tables and the columns that, after the company
// and the unit, make a note's key; the checks tie a detail to its note or line through them.
namespace notas {
struct FamiliaNotas {
    QString mestre;      // the headers' table
    QString linhas;      // the lines' table
    QStringList chave;   // the note's key after CODIGOEMP and CODIGOUNIDADE
};
// "b.CODIGOEMP = a.CODIGOEMP AND b.CODIGOUNIDADE = a.CODIGOUNIDADE AND b.<key> = a.<key> ..."
// (and the LINHA when linha).
QString juncao(const FamiliaNotas& f, const QString& a, const QString& b, bool linha = false);
// The detail a without its note's header (or, with linha, without its line).
QString semNota(const FamiliaNotas& f, const QString& a, bool linha = false);
// The lines of the header m, as the FROM of a sub-query (alias D).
QString linhasDaNota(const FamiliaNotas& f, const QString& m);
// The complement a whose PIS/Pasep (pis) or Cofins situation code is unknown.
QString semSituacao(const QString& a, bool pis);

// The result title: the family's text, then " sem", the texts of the ticked boxes in the
// order given and `cadastrados`, then `com` (the window's divergence text, empty when none is
// ticked), or " nos parâmetros informados" when nothing is ticked.
QString tituloNotas(const CheckWindow& w, const QString& base, const QList<QPair<QString, QString>>& sem,
                    const QString& com = {}, const QString& cadastrados = QStringLiteral(" cadastrados nas Tabelas "));
// "Pelo menos um tipo de Valor..." when the total box is ticked without a value kind.
bool exigeValor(CheckWindow& w, const QString& caixa = QStringLiteral("chkTotalItens"));

// The window's frame: name, caption, menu entry, the emission dates and the "Valida" boxes
// (control name, caption) in screen order.
DefinicaoIN86 definicaoNotas(const QString& nome, const QString& titulo, const QString& menu,
                             const QList<QPair<QString, QString>>& caixas);

// The complements' boxes: their line (caption `mestre`), the PIS/Pasep and the Cofins situation;
// the line box comes first or last.
QList<QPair<QString, QString>> caixasComplemento(const QString& mestre, bool mestrePrimeiro = true);
inline const QPair<QString, QString> kCaixaMestre{QStringLiteral("chkMestre"), QStringLiteral("NF (Reg.Mestre)")};
// The complements' result title (`cofins` as the family writes it) and "VALIDA:" text.
QString tituloComplemento(const CheckWindow& w, const QString& base, const QString& cofins);
QString validaComplemento(const FiltrosConsulta& f);
// "VALIDA: NOTA FISCAL (REG.MESTRE)" or one blank.
QString validaMestre(const FiltrosConsulta& f);

// The service headers' cancellation flag: a message unless it is "S" or "N".
QString mensagemCanceladaServico(const QVariant& cancelada);
// The "VALIDA:" text: "VALIDA:" and the ticked boxes' texts, or one blank when none is ticked.
QString textoValida(const FiltrosConsulta& f, const QStringList& nomes, const QStringList& textos);
// "<rotulo><initial> ATÉ <final>" of the range `nome`.
QString textoFaixa(const FiltrosConsulta& f, const QString& rotulo, const QString& nome);
// "DATA DE EMISSÃO ..." of the date range.
QString textoEmissao(const FiltrosConsulta& f);
QString linhaCheia(const LinhaRelatorio& l);  // padded to the 155 columns

// The checks the "Valida" boxes ask for, each by its box's name, on the row a of a family:
// chkModDocumento an unknown model, chkCodigoParticipante an unknown participant, chkItens a
// header without lines, chkTotalItens a header whose value chosen in `txtCampo` differs from the
// sum of its lines', chkMercadoria an unknown item, chkNatOperacao an unknown nature of
// operation, chkSTPis and chkSTCofins an unknown situation, chkMestre a detail without its note
// (or line). A window adds the checks of its own boxes.
struct ChecagensNotas {
    QString item{};                          // the item's column ("MERCADORIA", "SERVICO")
    QList<QPair<QString, QString>> totais{};  // per `txtCampo` entry: the header's expression, the lines' column (D)
    bool linha = false;                      // chkMestre asks for the detail's line
    bool nota = true;                        // false: the window ties the detail to its note itself
};
void checagensNotas(const CheckWindow& w, CondicaoSql& c, const FamiliaNotas& f, const QString& a,
                    const ChecagensNotas& k = {});
// " VALOR TOTAL DE <the chosen value>" and the window's ending, for the "VALIDA:" text.
QString textoValorTotal(const FiltrosConsulta& f, const QString& fim);

// The PIS/Pasep and Cofins columns of a complement of lines (alias C, then the two situations'
// descriptions SP and SC): with the three split values, with them as zeros, or without them.
enum class Divisao { Valores, Zeros, Nenhuma };
QString selectComplemento(Divisao divisao);
inline const QString kJuncaoSituacoes = QStringLiteral(
    " LEFT JOIN QZSRFSTPis SP ON SP.CODIGO = C.STRIBPIS LEFT JOIN QZSRFSTCofins SC ON SC.CODIGO = C.STRIBCOFINS");
// The participant's name (PJ) of the row a.
QString juncaoParticipante(const QString& a);
// The complement grid from the emission date on: the date, the line, the appropriation date,
// each tax's code, situation and values, the message. `campos` are the select positions (pis and
// cofins: each tax's STRIB), `chave` the first hidden key column.
struct CamposComplemento {
    int emissao, linha, aprop, pis, cofins, descPis, descCofins;
};
void colunasImpostosComplemento(QList<Coluna>& c, const CamposComplemento& campos, bool divisao, int chave,
                                const QString& amostraSituacao = {});

// Report pieces. The participant, " - " and its name (empty when it is not registered).
QString participante(const FlexGrid& g, int r, int nome);
// The key of an own goods note (direction, model, series, number, emission) at 1, 3, 6, 12, 19;
// of a third party's (participant and name, model, series, number, emission) at 1, 87, 90, 96, 103.
LinhaRelatorio chaveProprias(const FlexGrid& g, int r);
LinhaRelatorio chaveTerceiros(const FlexGrid& g, int r, int nome);
// The block b with the message cell's line when it holds text.
QStringList comMensagem(QStringList b, const FlexGrid& g, int r, int celula, int coluna = 6);
inline const QString kCabecalhoRetidos = QStringLiteral(
    "ALIQ.        BASE DE CALCULO                  VALOR              ALIQ.        BASE DE CALCULO                  VALOR");
inline const QString kCabecalhoComplemento = QStringLiteral(
    "ST    ALIQ.        BASE DE CALCULO   BASE DE CALCULO(QTD)              ALIQ.(R$)                  VALOR");
inline const QString kCabecalhoMensagem = QStringLiteral("     MENSAGEM").leftJustified(155, QLatin1Char(' '));

// The goods lines' windows (own: direction in column 0; third parties: participant).
QList<Coluna> colunasItens(bool terceiros);
QString selectItens(bool terceiros);
inline const QList<FaixaOrdem> kOrdemItens = {{0, 3, 0},   {4, 4, 25},   {5, 10, 0},  {11, 11, 19}, {12, 12, 0},
                                              {13, 15, 18}, {16, 16, 0},  {17, 19, 17}, {20, 20, 0}, {21, 23, 16},
                                              {24, 24, 0},  {25, 26, 15}, {27, 28, 0}};
// Their headings and blocks: `inicio` holds what comes before the fiscal class (at `classe`),
// `descricao` is where the item's description starts; the IPI, nature and message lines follow.
QStringList cabecalhosItens(LinhaRelatorio inicio, int classe, int descricao);
QStringList blocoItens(const FlexGrid& g, int r, LinhaRelatorio inicio, int classe, int descricao);
// The lines of one tax of a complement: the values line, the three split values (divisao), the
// description. `codigo` is the grid column of the situation code; the description, the rate,
// the base, the quantity base, the rate per quantity, the value and the split values follow it.
QStringList linhasImpostoComplemento(const FlexGrid& g, int r, int codigo, bool pis, bool divisao);
// The goods' PIS/Pasep and Cofins complement grid.
QList<Coluna> colunasComplemento(bool terceiros);
inline const QList<FaixaOrdem> kOrdemComplemento = {{0, 3, 0}, {4, 4, 24},  {5, 5, 0},   {6, 6, 23},
                                                    {7, 8, 0}, {9, 16, 21}, {17, 18, 0}, {19, 26, 19}, {27, 27, 0}};
// The withheld-tax complement grid (own: with the rural contribution).
QList<Coluna> colunasRetidos(bool terceiros);
QStringList linhasRetidos(const FlexGrid& g, int r, bool rural);
// Half a line of a withheld tax: its label at `rotulo`, then rate (6), base and value (22 each)
// at 39/46/69 on the left half or 104/111/134 on the right; a rate column of -1 prints none.
LinhaRelatorio& impostoRetido(LinhaRelatorio& l, const FlexGrid& g, int r, bool direita, int rotulo, const QString& texto,
                              int aliquota, int base, int valor);
}  // namespace notas

}  // namespace vexqz::checks
