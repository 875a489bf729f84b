#pragma once
// The check-window frame: every check window of the documents and of the other SPED and
// IN86 registers is this one widget driven by a description. It lays out the unit and date
// filters, up to four code ranges, the document-type, issuer and cancelled boxes, the record
// kinds with their "Valida" boxes and value list, the buttons and the hint line, and owns
// what the windows share: the parameter validation and its error flags, the validation mode
// that silences clicks made by code, the re-query after a filter change, the Enter chain,
// F1/F2, the title-click sort with one toggle, "&Limpar", the export and the fill of the
// model-backed grid with its row cap. A window adds its queries (one per record kind) and
// its own checks.
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

#include "platform/FlexGrid.h"
#include "checks/frame/FilterWindow.h"
#include "checks/frame/FiltroDocumentos.h"
#include "checks/frame/ListText.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSqlQuery;
class QVBoxLayout;
class QHBoxLayout;

namespace vexqz {
class DatabaseError;
class frmTabExpGrid;
}  // namespace vexqz

namespace vexqz::checks {

class CheckWindow;
class ColunasFixas;

// A column of a record kind's grid. Titled columns are widened to their width text in the
// layout; every column with values is widened by them after the fill. A key column is
// hidden and derives its sort text from its source.
struct Coluna {
    enum Alinha { Esquerda, Centro, Direita };
    QString titulo;
    Alinha alinha = Esquerda;
    FlexGrid::CellKind tipo = FlexGrid::CellKind::Text;
    int decimais = 2;
    int campo = -1;         // column of the query's record written as it comes; -1: the row hook writes it
    int chave = -1;         // the hidden key column of this one
    QString amostra;        // width text when it is not the title ("" = the title)
    bool alargaTitulo = true;  // false: a blank or untitled column widened by its values only
    bool tituloDireita = false;  // the heading right-aligned over cells aligned otherwise
};

// Column builders of the layouts.
inline Coluna colunaTexto(const QString& titulo, int campo, Coluna::Alinha a = Coluna::Esquerda) {
    Coluna c;
    c.titulo = titulo;
    c.campo = campo;
    c.alinha = a;
    c.alargaTitulo = !titulo.isEmpty();
    return c;
}
inline Coluna colunaData(const QString& titulo, int campo, int chave, const QString& amostra = {}) {
    Coluna c = colunaTexto(titulo, campo, Coluna::Centro);
    c.tipo = FlexGrid::CellKind::Date;
    c.chave = chave;
    c.amostra = amostra;
    return c;
}
inline Coluna colunaValor(const QString& titulo, int campo, int chave, int decimais = 2) {
    Coluna c = colunaTexto(titulo, campo, Coluna::Direita);
    c.tipo = FlexGrid::CellKind::Number;
    c.decimais = decimais;
    c.chave = chave;
    return c;
}
inline Coluna colunaAmostra(const QString& titulo, int campo, const QString& amostra,
                            Coluna::Alinha a = Coluna::Esquerda) {
    Coluna c = colunaTexto(titulo, campo, a);
    c.amostra = amostra;
    return c;
}
// An amount or count whose cells stand left-aligned under a right-aligned heading.
inline Coluna colunaValorEsquerda(const QString& titulo, int campo, int chave, int decimais = 2) {
    Coluna c = colunaValor(titulo, campo, chave, decimais);
    c.alinha = Coluna::Esquerda;
    c.tituloDireita = true;
    return c;
}
// Appends hidden key columns until the list has n columns.
inline void completaChaves(QList<Coluna>& colunas, int n) {
    while (colunas.size() < n) colunas << colunaTexto({}, -1);
}

// One sort rule of a kind: columns from..to sort as text on themselves (offset 0) or
// numerically on column + offset; comoTexto sorts on the offset column as text (descending
// first, as the text columns do).
struct FaixaOrdem {
    int de = 0;
    int ate = 0;
    int deslocamento = 0;
    bool comoTexto = false;
};

// A record kind (an option of `optData`).
struct TipoRegistro {
    QString caption;
    QString dica;
    // Captions of chkParam1..6 while this kind is chosen; an empty caption hides the box.
    // No caption at all hides the "Valida" frame.
    QStringList caixas;
    bool campoVisivel = false;             // `txtCampo` shown with the frame
    QList<int> desmarca;                   // boxes unticked when the user chooses this kind
    QList<int> desmarcaSempre;             // ... also in validation mode
    int mostradas = 0;                     // columns 0..mostradas-1 are shown, the rest are keys
    QList<Coluna> colunas;
    QList<FaixaOrdem> ordem;
    // The directions of the window's first sorting click, on a column that sorts on itself as
    // text and on one that sorts by its key; each click after it sorts the other way from the
    // click before, whichever column.
    Qt::SortOrder primeiraTexto = Qt::DescendingOrder;
    Qt::SortOrder primeiraChave = Qt::AscendingOrder;
    std::function<QString(const CheckWindow&)> titulo;
    // Runs the kind's statements and fills the rows (CheckWindow::preenche).
    std::function<void(CheckWindow&)> consulta;
    int colunasFixas = 0;  // leading columns frozen after the query
    // Object names of chkParam1..6 in a window of this one kind ("chkMestre", ...); empty keeps chkParamN.
    QStringList nomesCaixas;
};

// A code range (number, model, participant, or a window's own).
struct FaixaCodigo {
    QString nome;            // "txtCodigo" -> txtCodigoInicial / txtCodigoFinal
    QString rotulo;
    int largura = 9;
    bool zeros = false;      // padded with zeros on the left (else blanks on the right)
    QString padraoFinal;
    QString dicaInicial;
    QString dicaFinal;
    QString mensagemMaior;   // initial above final
    QString consultaTitulo;  // F2; empty: none
    QString consultaSql;     // one "?" bound to the login company when empresaNaConsulta
    bool empresaNaConsulta = false;
    bool unidadeNaConsulta = false;  // a second "?" bound to the unit field (`txtUnidade`)
    // The field's own form before the query (else the padding above).
    std::function<QString(const QString&)> forma;
    // F2 opens the item search (instead of the look-up) with this pair's "Com" box ticked.
    QString caixaBuscaItem;
};

struct DescricaoJanela {
    QString nome;            // "frmConQZSNfP"
    QString titulo;          // caption before " - user (company) - date"
    bool faixaUnidades = true;
    bool umaUnidade = false;     // one unit (`txtUnidade`) in place of the range
    // The one unit inside the "Valida" frame, for some options only: off the Enter chain,
    // its Enter checks it without moving on.
    bool unidadeNaValida = false;
    // Date kinds: check boxes (chkConsulta), options (OptConsulta) or none.
    // Unica: one date range without a choice of date kind (the other registers, the IN86 checks).
    enum class TipoData { Caixas, Opcoes, Nenhum, Unica };
    TipoData tipoData = TipoData::Caixas;
    QStringList datas;           // captions of the two date kinds
    QStringList dicasDatas;
    QString rotuloDataInicial;   // `lblData` when the window opens
    QString rotuloDataSo1;       // `lblData` with only the second date kind
    QString dicaDataInicial;
    QString dicaDataFinal;
    QList<FaixaCodigo> codigos;  // up to four
    QStringList tipoNF;          // captions of chkNFEntrada / chkNFSaida; empty: no "Tipo NF"
    bool emissor = false;        // chkPropria / chkTerceiro
    bool cancelados = true;
    QStringList valores;         // entries of `txtCampo`
    // The chkParam (1..6) whose comparison `txtCampo` chooses: Tab reaches the list right after
    // that box, before the boxes that follow it (0: after the last box).
    int caixaDoCampo = 0;
    int caixaOcultaNaCarga = 0;  // the chkParam the first kind does not use (hidden at load)
    QList<TipoRegistro> tipos;
    // The window's own last validation steps (after the record kind); false stops.
    std::function<bool(CheckWindow&)> validaPropria;
    bool geraArquivo = true;
    std::function<void(CheckWindow&)> imprime;  // "&Imprimir" when set
    // Window filters of its own (combo ranges and the like), laid out under the standard ones.
    std::function<void(CheckWindow&, QVBoxLayout*)> filtrosProprios;
    int limiteLinhas = 200000;
    // The window's own steps right after the dates, and right before the record kind.
    std::function<bool(CheckWindow&)> validaAposDatas;
    std::function<bool(CheckWindow&)> validaAntesTipo;
    // "&Limpar" of the window's own filters (run in validation mode).
    std::function<void(CheckWindow&)> limpaProprios;
    bool limpaCancelados = true;  // "&Limpar" unticks "Doc. Cancelados"
    // `txtUnidade` is required and checked against the company's units (blank and unknown
    // refused, the first unit offered on entering a blank field).
    bool unidadeObrigatoria = false;
    bool semTipoRegistro = false;   // one record kind: its option group is not shown
    // An unexpected database error shows the error box and keeps the window and the rows read.
    bool erroMantemJanela = false;
    QString textoSemMovimento;      // column 0 of the one row of an empty result
};

inline const QString kMsgCapacidade = QStringLiteral(
    "Informação selecionada excede a capacidade da consulta, delimite a seleção através dos parâmetros");
inline const QString kMsgUmaOpcao =
    QStringLiteral("Pelo menos uma das opções deverá ser selecionada, verifique e corrija");

class CheckWindow : public FilterWindow {
    Q_OBJECT
public:
    explicit CheckWindow(DescricaoJanela descricao, QWidget* parent = nullptr);

    const DescricaoJanela& descricao() const { return m_d; }

    // "&Consultar": validation, layout of the chosen kind, its query and the fill.
    void consultar();
    bool validaParametros() override;
    void limpar();
    void geraArquivo();
    // A click on a title: the sort of the chosen kind's map, one toggle for all columns.
    void ordenaPorTitulo(int coluna);

    // Filters as the queries read them (after validaParametros).
    QString valor(const QString& nome) const;  // a range field by objectName
    QString dataInicialSql() const;  // YYYYMMDD or ""
    QString dataFinalSql() const;
    bool marcado(const QString& nome) const;  // a check box by objectName
    bool caixaValida(int n) const;            // chkParamN ticked and shown
    QString campoValor() const;               // `txtCampo` text
    int tipoEscolhido() const;                // index of the chosen record kind, -1 when none
    void escolheTipo(int indice);             // as a user click on optData(indice)

    // The fill, for the kinds' queries: runs the statement and writes one grid row per record
    // with the kind's columns; hook fills the computed cells. Answers false when the row cap
    // stopped it (the caller stops too).
    using GanchoLinha = std::function<void(const QSqlQuery&, FlexGrid*, int linha)>;
    bool preenche(const QString& sql, const QVariantList& params, const GanchoLinha& gancho = {});

    FlexGrid* grade() const { return m_grade; }
    QLabel* titulo() const { return m_titulo; }
    QLabel* rotuloData() const { return m_lblData; }
    QCheckBox* caixa(const QString& nome) const;
    QCheckBox* chkParam(int n) const { return n >= 1 && n <= 6 ? m_param[n - 1] : nullptr; }
    QCheckBox* chkConsulta(int i) const { return i >= 0 && i < 2 ? m_chkData[i] : nullptr; }
    QRadioButton* optConsulta(int i) const { return i >= 0 && i < 2 ? m_optData2[i] : nullptr; }
    QRadioButton* optData(int i) const { return i >= 0 && i < m_tipos.size() ? m_tipos[i] : nullptr; }
    QComboBox* txtCampo() const { return m_campo; }
    QGroupBox* frmValida() const { return m_valida; }
    // The common document filter from the standard fields (number, model and participant
    // ranges are txtCodigo, txtCodigoSec and txtCodigoTer).
    FiltroDocumentos filtroDocumentos() const;

    // The handlers of the date kind and the record kind, as the validation runs them (flags
    // as their names say).
    void cliqueTipoData(int indice);
    void cliqueTipoRegistro(int indice);
    bool erroTipoData = false;
    bool erroTipoRegistro = false;
    // The Enter validation of `txtUnidade` (unidadeObrigatoria).
    void validaUnidade();
    bool erroUnidade = false;

    // For the window's own filters: the re-query rule of a filter box, the Enter chain
    // (a control appended after the range fields) and the move to the next control.
    void refazConsulta() { requery(m_modoValidacao); }
    void adicionaNaCadeia(QWidget* w) { m_cadeia << w; }
    void avancaDe(QWidget* w) { proximo(w); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // A database error of a read: told, and true when the window goes on.
    bool informaErroBanco(const DatabaseError& e);
    bool showsHint(QWidget* w) const override;
    void ownLookup(QLineEdit* e) override;

private:
    void monta();
    void montaColunas(const TipoRegistro& tipo);
    // The listing title's lines at its width, kept as its minimum height.
    void reservaLinhasTitulo();
    void requery(bool modoNoInicio);
    void normaliza();
    int larguraMinima() const;

    DescricaoJanela m_d;
    QList<QRadioButton*> m_tipos;
    QCheckBox* m_param[6] = {};
    QCheckBox* m_chkData[2] = {};
    QRadioButton* m_optData2[2] = {};
    QLabel* m_lblData = nullptr;
    QComboBox* m_campo = nullptr;
    QGroupBox* m_valida = nullptr;
    QHBoxLayout* m_caixas = nullptr;  // the row of filter groups the validation group starts in
    bool m_validaPosta = false;       // placed for the work area once
    QGroupBox* m_tipoNF = nullptr;
    FlexGrid* m_grade = nullptr;
    QLabel* m_titulo = nullptr;
    ColunasFixas* m_fixas = nullptr;
    QList<QPointer<frmTabExpGrid>> m_exportacoes;  // closed with this window

public:
    ColunasFixas* colunasFixas() const { return m_fixas; }
};

// The number, model and participant ranges of the document checks (model range left out
// where a window has none).
QList<FaixaCodigo> faixasDocumento(const QString& dicaNumeroInicial, const QString& dicaNumeroFinal,
                                   const QString& mensagemNumero, bool comModelo = true);
// The participant range (txtCodigoTer, 14 characters, F2 on the login company's participants).
FaixaCodigo faixaParticipante();

// The header's "Valor Total na NF x Itens" box (chkParamN) asks for a value kind in `txtCampo`:
// false after the message when none is chosen.
bool valueKindChosen(CheckWindow& w, int caixa);

// The window's document filter over the header of alias "M" (its entry date column named) as
// f has it, with the situation condition lifted while the header check of the situation
// (box 3 of the first kind) is ticked.
CondicaoSql documentCondition(const CheckWindow& w, FiltroDocumentos f, const QString& colunaEntrada);

// A blank sample of fifty characters: the width of the description columns of the lists.
inline const QString kCinquentaBrancos(50, QLatin1Char(' '));

// "Título" + " sem" + the ticked boxes' texts + " cadastrados nas Tabelas ", or + " nos
// parâmetros informados" when none is ticked: the title frame of the kinds with "Valida" boxes.
QString tituloComCaixas(const CheckWindow& w, const QString& inicio, const QStringList& textos);

}  // namespace vexqz::checks
