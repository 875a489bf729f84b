#pragma once
// The register window of a note with four detail grids (lines, import operations, process
// references, complementary texts): the button bar, include, change over the row as read,
// delete with every detail, browse in key order with wrap-around, the grids whose double
// click opens the detail windows, and the sub-windows shown over it. A kind of note builds its
// header fields and gives its key, rules and grid contents.
#include <QPointer>
#include <QSqlRecord>
#include <functional>

#include "frame/FormWindow.h"
#include "frame/document/DocumentTable.h"
#include "sped/registers/notedetail/DocumentDetailWindow.h"

class QComboBox;
class QGroupBox;
class QRadioButton;
class QVBoxLayout;

namespace vexqz {
class FlexGrid;
}

namespace vexqz::docs {

// A grid's double click over a stored note the window has not shown.
inline const QString kMsgNotaNaoLida =
    QStringLiteral("Nota não foi lida. Tecle Enter na série para ler a nota antes de abrir os detalhes.");

class JanelaNotaMestre : public FormWindow {
    Q_OBJECT
public:
    // The grids, in the order they are built.
    enum { GradeItens, GradeImportacao, GradeProcessos, GradeComplementos, NumGrades };

    explicit JanelaNotaMestre(QWidget* parent = nullptr);

    // The key fields every note has: the unit (its name shown), the participant (named by the
    // participants register), then the focus on.
    bool validaUnidade();
    bool validaParticipante();
    virtual bool validaSerie() = 0;
    virtual bool validaDataEmissao() = 0;
    // An amount field: a number, not negative, within the bound (the note's total not zero);
    // shown with two decimals, then the focus to the next amount or the first enabled button.
    bool validaValor(QLineEdit* campo);
    virtual bool validaTudo() = 0;
    virtual void mostraNota(const QSqlRecord& r) = 0;
    virtual void limpa() = 0;
    virtual void inclui() = 0;
    virtual void altera() = 0;
    virtual void exclui() = 0;
    virtual QWidget* abreExclusaoLote() = 0;
    virtual QWidget* abreImportacao() = 0;
    void anterior() { navega(false); }
    void proximo() { navega(true); }

    void preencheGrades();
    FlexGrid* grade(int g) const { return m_grades[g]; }
    // The double-click protocol of a grid; linha -1 (or an empty row) opens it for a new row.
    QWidget* abreDetalhe(int grade, int linha);
    // A detail window's return: the key checked again, "Voltei" into txtPChave and the focus on
    // cmdLimpar, which refills the grids.
    void retornoDetalhe();

    QString codigoPagamento() const { return m_codPagamento; }

    QLineEdit *txtUnidade = nullptr, *txtCodParticipante = nullptr, *txtNumeroNota = nullptr, *txtSerie = nullptr,
              *txtPChave = nullptr;
    MaskedEdit *txtDataEmissao = nullptr, *txtDataExec = nullptr;
    QComboBox* txtTipoPagamento = nullptr;
    QLabel *lblUnidade = nullptr, *lblCodParticipante = nullptr, *lblNumeroNota = nullptr, *lblSerie = nullptr;
    QLabel *lblDescUnidade = nullptr, *lblDescParticipante = nullptr;
    QPushButton *cmdIncluir = nullptr, *cmdAlterar = nullptr, *cmdExcluir = nullptr, *cmdLimpar = nullptr,
                *cmdAnterior = nullptr, *cmdProximo = nullptr, *cmdFim = nullptr, *cmdExcluirLote = nullptr,
                *cmdImportar = nullptr;

protected:
    // A key field in browse order: its column, the text it takes to start from either end, and
    // whether it counts only for notes of third parties.
    struct CampoNavegacao {
        QLineEdit* campo;
        QString coluna, inicio, fim;
        bool soTerceiros = false;
    };
    // A grid column sized for a text it may show, with the alignment of that text.
    struct AjusteColuna {
        int coluna, alinhamento;
        QString amostra;
    };

    // Building. A text field (maxLength largura) wide enough for colunas characters; the two
    // dates; the hidden return mark; the box of the note type with its two options (the first
    // for own notes, "S"; the second for third parties, "E"); an amount field starting at "0",
    // with its message (and a second one for a number out of range).
    QLineEdit* campoMedido(const QString& nome, int largura, int colunas, bool numerico = false);
    void criaDatas();
    void criaMarcaRetorno();
    QGroupBox* criaTipoNota(QRadioButton*& propria, const QString& textoPropria, QRadioButton*& terceiros,
                            const QString& textoTerceiros);
    QLineEdit* novoValor(const QString& nome, const QStringList& mensagens);
    // The key fields in order with their labels (marked when accepted, unmarked from the field
    // that gets the focus on); the amount whose zero is refused.
    void defineChave(const QList<QLineEdit*>& campos, const QList<QLabel*>& rotulos, QLineEdit* valorNaoNulo);
    // The hints, checks and look-ups of the note type, unit, participant and series fields,
    // and of the amounts (each with its hint and the field after it).
    void registraChave();
    void registraValores(const QStringList& dicas, const QList<QWidget*>& proximos);

    // Building: the four grids under raiz (the first over the whole width, its height range given),
    // and the buttons in the order given by object name, with the hint line under them.
    void criaGrades(QVBoxLayout* raiz, int minimoItens, int maximoItens);
    void criaBotoes(QVBoxLayout* raiz, const QStringList& ordem);
    // The hints and actions of the buttons.
    void ligaBotoes(const QString& dicaIncluir, const QString& dicaAlterar, const QString& dicaExcluir);
    // Six digits DDMMYY get their century as soon as the box is left.
    void completaSeculo(std::initializer_list<MaskedEdit*> datas);

    // What a kind of note gives.
    virtual QVariantList chaveNota() const = 0;
    virtual void normalizaChave() = 0;
    virtual QVector<CampoNavegacao> camposNavegacao() const = 0;
    // The header table; its process and complement tables end in Pr and Cm instead of M.
    virtual const DocumentTable& cabecalhos() const = 0;
    virtual QWidget* aposParticipante() = 0;
    // The lines and import grids (the process and complement grids are read here).
    virtual void preencheGrade(int g) = 0;
    virtual DocumentDetailWindow* criaDetalhe(int g) = 0;
    virtual DetailNote notaDoDetalhe() const = 0;

    // The writes, each under the hourglass with the maintenance buttons off and the grids
    // refilled after it: insere in one transaction (then the lines window opens); a change of
    // the row as read, key included, to the values read from the screen once its checks passed
    // (what a check takes, a list's code say, is what is written); the delete, of the note as
    // read, after the question asked when the note has lines.
    void incluiNota(const std::function<void()>& insere);
    void alteraNota(const std::function<QVariantList()>& valores);
    void excluiNota(const std::function<int()>& contaLinhas, const QString& pergunta);
    // The note under the key on screen shown again as it now stands, and kept as read.
    void recarregaLinha() override;
    LinhaGravada linhaGravada() const override { return linhaDe(cabecalhos(), chaveNota()); }
    void navega(bool proximo);

    // The series' check: the note stored under the key on screen (the participant counts for
    // notes of third parties only; colunas and valores follow it), then shown (interactive) or
    // kept as read (validation), the maintenance buttons as it is stored or not.
    bool localizaNota(const QStringList& colunas, const QVariantList& valores);
    // The second date: blank (digitada empty) passes; else a valid date, not in the future, not
    // before the emission (checked first), with a warning when past the emission's month. nome
    // names it in the messages ("Data <nome> inválida...").
    bool validaDataPosterior(const QString& digitada, const QString& nome, QWidget* proximo);
    // The payment type: one of codigos, then the focus to proximo.
    bool validaPagamentoEm(const QString& codigos, QWidget* proximo);
    // Showing a stored note: a date column (YYYYMMDD), the amount columns, the names of unit
    // and participant.
    void mostraData(MaskedEdit* campo, const QString& aaaammdd);
    void mostraValores(const QSqlRecord& r, const QList<QPair<QLineEdit*, const char*>>& colunas);
    void mostraDescricoes();
    // "&Limpar": the key and the fields given cleared, dates blank, own notes, amounts "0";
    // then (concluiLimpeza) the grids refilled, maintenance off and the focus on the unit.
    void limpaCampos(std::initializer_list<QLineEdit*> outros);
    void concluiLimpeza();
    void desligaRotulos(int aPartirDe);
    void focoRecebido(QWidget* campo) override;

    // A grid emptied and headed (numbers right-aligned, centro centred); its contents sized and
    // shown again (the last column taking the free width when esticaUltima).
    FlexGrid* iniciaGrade(int g, const QStringList& titulos, const QSet<int>& numeros, const QSet<int>& centro);
    void concluiGrade(int g, const QVector<AjusteColuna>& ajustes, bool esticaUltima);
    // The process and complementary-text grids, read from the note's tables.
    void preencheProcessos();
    void preencheComplementos();

    // A sub-window shown over this one; the menu entry is disabled while it is open.
    QWidget* abreJanela(QWidget* janela);
    void verificaRetorno();
    void desabilitaManutencao();
    void botoesLimparFim(bool habilita);
    void consultaF2(QLineEdit* campo, const QString& titulo, const QString& sql, const QVariantList& params = {});
    void calendario(MaskedEdit* campo);
    void teclaJanela(int tecla) override;

    QString m_tipoNota = QStringLiteral("S");
    QString m_codPagamento;
    QRadioButton* m_tipos[2] = {};
    QList<QLineEdit*> m_camposChave;
    QList<QLabel*> m_rotulosChave;
    QList<QLineEdit*> m_valores;
    QHash<QLineEdit*, QStringList> m_msgValor;  // message (and a second one for a number out of range)
    QHash<QLineEdit*, QWidget*> m_proximoValor;
    QLineEdit* m_valorNaoNulo = nullptr;
    FlexGrid* m_grades[NumGrades] = {};
};

}  // namespace vexqz::docs
