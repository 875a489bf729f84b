#pragma once
// What the EFD-Reinf register windows share on top of the goods-note window plumbing (Enter
// validation, hints, F-keys, validation mode): typed date and month boxes, option pairs, the
// grids filled from rows with their hidden sort keys, the unit check, the F2 look-up, and
// the one handling of database errors (a lock is told and the window goes on; anything else
// shows the error box and ends the program).
#include <QList>
#include <QPair>
#include <QPushButton>
#include <QStringList>
#include <QSqlRecord>
#include <functional>
#include <optional>
#include <utility>

#include "frame/FormWindow.h"


class QGridLayout;
class QGroupBox;
class QRadioButton;
class QVBoxLayout;
class QComboBox;

namespace vexqz {

class DocumentTable;
class FlexGrid;
class MaskedEdit;

namespace reinf {

struct ChaveProcesso;

// A column of a grid filled by enche(): heading, alignment code, and the column whose texts
// a heading click sorts by (a hidden key), -1 for itself. An empty heading with oculta
// leaves the column at width 0.
struct ColunaGrade {
    QString titulo;
    int alinhamento = 1;
    bool oculta = false;
    int chave = -1;
};

class ReinfWindow : public FormWindow {
    Q_OBJECT
public:
    explicit ReinfWindow(QWidget* parent = nullptr);

    // The register buttons; those a window does not show stay null.
    QPushButton *cmdIncluir = nullptr, *cmdAlterar = nullptr, *cmdExcluir = nullptr, *cmdAnterior = nullptr,
                *cmdProximo = nullptr, *cmdLimpar = nullptr, *cmdFim = nullptr;

protected:
    // Names and titles the window: a column layout with a field grid at its top.
    std::pair<QVBoxLayout*, QGridLayout*> iniciaLayout(const QString& nome, const QString& titulo);
    // The unit row at the top of g: caption, code field, and the unit's name over vaoNome columns.
    void linhaUnidade(QGridLayout* g, int vaoNome, QLabel*& rotulo, QLineEdit*& campo, QLabel*& nome);
    // A note's sub-window: its unit and provider, read-only, on rows 0 and 1 of g (names over
    // three columns), with the note's kind in a hidden field.
    void noteHeaderRows(QGridLayout* g, QLineEdit*& unidade, QLabel*& nomeUnidade, QLineEdit*& tipoNota,
                        QLineEdit*& prestador, QLabel*& nomePrestador);
    // How a window lays out its register buttons.
    struct Botoes {
        QStringList dicas = {};                      // of Incluir, Alterar and Excluir
        bool navegacao = true;                       // Anterior and Próximo shown
        bool limparAntes = false;                    // Limpar before the browsing pair ("A&nterior" then)
        bool dicaLimpar = true;                      // Limpar clears the hint line when it gets the focus
        QList<QPair<QString, QString>> extras = {};  // the window's own (name, caption), after Fim
    };
    // Creates the buttons (in their row's order), the row and the hint line; answers the extras.
    QList<QPushButton*> montaBotoes(QVBoxLayout* raiz, const Botoes& b);
    // Incluir, Alterar, Excluir and Limpar to the window's inclui, altera, exclui and limpa, the
    // browsing pair to anterior and proximo where it has them, and (with fim) Fim to close.
    template <class Janela>
    void connectButtons(Janela* w, bool fim = true) {
        connect(cmdIncluir, &QPushButton::clicked, this, [w] { w->inclui(); });
        connect(cmdAlterar, &QPushButton::clicked, this, [w] { w->altera(); });
        connect(cmdExcluir, &QPushButton::clicked, this, [w] { w->exclui(); });
        connect(cmdLimpar, &QPushButton::clicked, this, [w] { w->limpa(); });
        if constexpr (requires { w->anterior(); }) {
            connect(cmdAnterior, &QPushButton::clicked, this, [w] { w->anterior(); });
            connect(cmdProximo, &QPushButton::clicked, this, [w] { w->proximo(); });
        }
        if (fim) connect(cmdFim, &QPushButton::clicked, this, [this] { close(); });
    }
    // A browse step under the hourglass, the maintenance buttons off: the row busca finds (if
    // any) shown with mostra. False when a database error ends the program.
    bool browseTo(const std::function<std::optional<QSqlRecord>()>& busca,
                  const std::function<void(const QSqlRecord&)>& mostra);
    void desabilitaManutencao();
    // Limpar, Fim and the browsing pair, while a write or a delete runs.
    void botoesLimparFim(bool on);
    // The maintenance buttons after a key look-up: Incluir for a new key, Alterar and Excluir for a stored one.
    virtual void defineBotoes(bool existe);
    // A write: the buttons held while valida runs and, when it passed, escreve; then the focus to foco.
    void gravaValidado(const std::function<bool()>& valida, const std::function<void()>& escreve, QWidget* foco);
    // Include (insere) or change (altera, answering the rows it changed) of the row linha
    // names, checked against the row read as gravaRegistro does. False when an unexpected
    // error ends the program.
    bool gravaPorChave(const LinhaGravada& linha, bool inclusao, const std::function<void()>& insere,
                       const std::function<int()>& altera);
    // A delete of the row linha names whose row others refer to (conta answers how many): the
    // question first, then apaga under the check of a change and, when it ran, depois. The
    // buttons are held meanwhile. True when the row was deleted.
    bool excluiPerguntando(const LinhaGravada& linha, const std::function<int()>& conta,
                           const std::function<void()>& apaga, const std::function<void()>& depois = {});

    MaskedEdit* novaData(const QString& nome);
    MaskedEdit* novoMes(const QString& nome);
    QComboBox* novaLista(const QString& nome, const QStringList& itens);
    // A group box with two or three options named nome0, nome1...; the first is chosen.
    QGroupBox* novasOpcoes(const QString& titulo, const QString& nome, const QStringList& textos,
                           QList<QRadioButton*>& opcoes);
    FlexGrid* novaGrade(const QString& nome, const QString& dica);
    // Refills grade: the headings, one row per item (a blank row when there is none), the
    // visible columns sized to their texts, the hidden ones at width 0; the stretch column
    // takes the spare width.
    void enche(FlexGrid* grade, const QList<ColunaGrade>& colunas, const QList<QStringList>& linhas,
               int estica = -1);
    // The unit of the login company in campo (blank and unknown refused, padded to 8).
    bool validaUnidade(QLineEdit* campo, QLabel* descricao, QWidget* proximo);
    // The suspension code in campo (apostrophes replaced, padded to 14) must be one of the
    // process's; then the focus to proximo.
    bool validaSuspensao(QLineEdit* campo, const ChaveProcesso& processo, QWidget* proximo);
    // F2: the look-up with this title over sql (columns Codigo, Nome), answering into campo.
    void consulta(QLineEdit* campo, const QString& titulo, const QString& sql, const QVariantList& params = {});
    // F2 on a date box: the calendar on its date (today when blank).
    void calendario(MaskedEdit* campo);
    // The process number and suspension code fields: hints, Enter checks and the F2 look-ups over
    // the processes of chave's company, unit and process type.
    void registerProcessFields(QLineEdit* numero, QLineEdit* suspensao, std::function<QVariantList()> chave,
                               std::function<void()> validaNumero, std::function<void()> validaSuspensao);
};

// A sub-window's return: "Voltei" into marca and the focus on limpar, whose focus reloads the
// grids; without a visible window the focus never arrives, so recarrega reads them here too.
void returnFromSubwindow(QLineEdit* marca, QPushButton* limpar, const std::function<void()>& recarrega);

// A date box's DDMMYYYY digits as a date (invalid when they form none; DDMMYY gets its century).
QDate dataDigitada(const QString& digitos);
// "DD/MM/YYYY" of a stored date, or the blank text when there is none.
QString dataGrade(const QVariant& v, const QString& vazio = QString(10, QLatin1Char(' ')));
// "YYYYMMDD" of a stored date, or "00000000".
QString chaveData(const QVariant& v);
// An amount as the grids show it ("##,###,##0.00") and its hidden sort key ("#######0.00",
// zero-filled to 20 characters).
QString valorGrade(const QVariant& v);
QString chaveValor(const QVariant& v);

}  // namespace reinf
}  // namespace vexqz
