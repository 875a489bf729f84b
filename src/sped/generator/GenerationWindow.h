#pragma once
// What the windows that write a file for the authority share: the period (two dates with
// the calendar on F2), the file name chosen in a save dialog, the rectification flag and
// the receipt it needs, option groups, the buttons, the hint line and the status line,
// Enter moving through the checks, and the run itself (the window held, the wait cursor,
// the status line telling how it ended). Each window adds its own fields and checks.
#include <QHash>
#include <QList>
#include <QVector>
#include <QWidget>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace vexqz {

class DatabaseError;
class MaskedEdit;

class GenerationWindow : public QWidget {
    Q_OBJECT
public:
    struct Config {
        QString name;        // the window's objectName
        QString title;       // its caption, before the company's
        QString fileFilter;  // of the save dialog
        // F2 on a blank date puts today's date in the box before the calendar opens.
        bool todayOnCalendar = false;
        // A double-click on the file name ends as Enter there does: on the receipt once a file
        // is chosen, else back on the name. Otherwise it leaves the focus where the pick puts it.
        bool doubleClickAsEnter = false;
    };
    explicit GenerationWindow(const Config& config, QWidget* parent = nullptr);
    ~GenerationWindow() override;

    MaskedEdit* txtInicial = nullptr;
    MaskedEdit* txtFinal = nullptr;
    QLineEdit* txtArqLog = nullptr;
    QCheckBox* chkRetificadora = nullptr;
    QLineEdit* txtReciboRetifica = nullptr;
    QPushButton* cmdIncluir = nullptr;  // "&Gera Arquivo"
    QPushButton* cmdLimpar = nullptr;
    QPushButton* cmdFim = nullptr;
    QLabel* lblComentario = nullptr;      // objectName "lblComentário"
    QLabel* lblComentarioProc = nullptr;  // objectName "lblComentárioProc"

    // The checks of the shared fields on Enter; each answers whether it passed.
    bool validaDataInicial();
    bool validaDataFinal();
    bool validaRecibo();
    // The file picker of txtArqLog (a save dialog); a name chosen enables the run.
    void escolheArquivo();
    // "&Gera Arquivo": the checks, then the run; true when the file was written.
    virtual bool geraArquivo() = 0;
    virtual void limpa() = 0;
    bool executando() const { return m_executando; }

protected:
    // The shared fields (period, file, rectification), created where the window wants them
    // in its focus order.
    void criaCampos();
    // The buttons, the hint line and the status line.
    void criaBotoes();
    QLabel* novoRotulo(const QString& texto);
    // A text field named nome holding at most maximo characters (0: no limit). A short one (a
    // code) is never narrower than its maximo digits, the widest characters it takes.
    QLineEdit* novoCampo(const QString& nome, int maximo);
    // The name a code looks up, shown beside it: it wraps within the room the layout leaves
    // and never widens the window, so a long name squeezes neither the code nor the captions.
    QLabel* novoNome(const QString& nome);
    // Period, file and receipt rows over colunas columns; the receipt's caption takes
    // colunasRotulo of them.
    QGridLayout* montaTopo(int colunas, int colunasRotulo);
    // The status line and the buttons, in a row.
    QHBoxLayout* linhaBotoes();
    // A group box of options named nome (property "Index" their position) in colunas columns.
    QGroupBox* grupoOpcoes(const QString& nome, const QString& titulo, const QStringList& legendas,
                           QVector<QRadioButton*>& botoes, QButtonGroup*& grupo, int colunas);
    // The groups whose clicks (and Enter on their options) reach opcaoClicada.
    void ligaGrupos(const QList<QButtonGroup*>& grupos);

    // Where the focus goes after a file chosen, and after the receipt (or a cleared
    // rectification flag).
    virtual QWidget* aposArquivo() const = 0;
    virtual QWidget* aposRecibo() const = 0;
    // Enter on a field of the window's own; false when it is not one.
    virtual bool enterProprio(QWidget* /*campo*/) { return false; }
    // F2 on a field of the window's own.
    virtual void consultaProprio(QWidget* /*campo*/) {}
    virtual void opcaoClicada(QButtonGroup* /*grupo*/, int /*indice*/) {}
    // The period as a whole: the message when the window refuses it.
    virtual QString conferePeriodo(const QDate& /*inicial*/, const QDate& /*final*/) const { return {}; }

    void enter(QWidget* campo);
    bool falhaCampo(QWidget* campo, const QString& mensagem, bool semIcone = false);
    bool interativo() const { return m_modoValidacao.isEmpty(); }
    // Runs a check in validation mode and answers its result.
    bool emValidacao(const std::function<bool()>& verifica);
    // After the file picker on Enter: the receipt once a file is chosen, else the name again.
    void aposEscolha();
    // The first checks of a run: period, file, receipt.
    bool validaInicio();
    // The checks passed: the window says it is processing.
    bool validacaoConcluida();
    // The run: corre writes the file and answers whether it did, the failure text in falha.
    // The window cannot be closed meanwhile; with a progress bar it is held and the bar
    // shown. A failure leaves textoFalha on the status line and shows falha.
    bool executa(const std::function<bool(QString& falha)>& corre, const QString& textoFalha);
    // What a run tells of a database error that stopped it (fileRunFailure); one that met rows
    // held by another station leaves the run's button on, as its words invite to try again.
    QString falhaDoBanco(const DatabaseError& erro);
    // The date of a box's digits (six get their century); invalid when they are no date.
    static QDate dataDoCampo(const QString& digitos);

    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    bool event(QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

    QProgressBar* barProgresso = nullptr;  // when the window shows one while the file is written
    QString m_modoValidacao;
    QHash<QWidget*, QString> m_dicas;

private:
    Config m_config;
    QList<QButtonGroup*> m_grupos;
    bool m_telaAjustada = false;
    bool m_executando = false;
    bool m_repetivel = false;  // the run's failure invites the same run again shortly
};

}  // namespace vexqz
