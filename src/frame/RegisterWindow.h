#pragma once
// The register window frame shared by the maintenance windows of companies, users and
// code tables: a key field, data fields, the maintenance buttons, a hint line and a grid
// listing the whole table.
//
// A window describes itself once (RegisterWindow::Config plus a list of Field) and calls
// build(); the frame then does the rest:
//  - Enter on the key runs the key validator: blank -> the blank-key message; the key is
//    normalised (Config::keyPad to keyWidth, apostrophes cleaned); Config::keyValidator may
//    refuse it; the row is read (scope columns + key); found -> record loader, Alterar and
//    Excluir on; not found -> Incluir on, fields kept; lblCódigo red; focus to the first field.
//  - Enter in a data field runs its validator (value normalised in place; a non-empty
//    answer is the warning shown, the field is marked invalid and keeps the focus) or
//    just moves to Field::next / the next field; the last field moves to the first enabled
//    of cmdIncluir, cmdAlterar, cmdFim.
//  - cmdIncluir/cmdAlterar: pre-write validation (free text cleaned and padded, then every
//    validator in field order with the key first, in validation mode "V", stopping at the
//    first failure, then validacaoExtra()), then one INSERT or UPDATE of valoresGravacao()
//    in a transaction. Every value is a bound parameter.
//  - cmdExcluir: the reference guards (guardas(): count queries; a non-zero sum refuses with
//    the guard's message), then executaExclusao() in a transaction.
//  - A write that meets a row held by another station shows the locked-record message and
//    is rolled back; a refused delete shows Config::deleteRefusedMessage; any other database
//    error shows the standard error box and ends the program (adm::mostraErroFatal).
//  - cmdLimpar, cmdFim, cmdAnterior/cmdPróximo (with wrap), the grid (reloaded whenever the
//    key gains focus; header click sorts, first descending; double-click loads the row),
//    F1 help by the window's function code, F2 look-ups (frmGridAll) or the calendar, and
//    focus colours and hints in lblComentário.
//
// Windows add behaviour by overriding the virtual hooks below; everything they need
// (controls by name, values, focus moves, messages) is reachable through the protected API.
#include <QColor>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <QWidget>
#include <functional>
#include <optional>

#include "platform/DialogService.h"

// The API hands out these controls and layouts, so their headers come with it.
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace vexqz {

class FlexGrid;
class DatabaseError;

class RegisterWindow : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Text, Masked, Combo, Check };
    // How a value is normalised to its width before a write (and the key before every read).
    enum class Pad { None, Blank, Zero };
    // Normalises value in place; answers the warning to show, or an empty text when valid.
    using Validator = std::function<QString(QString& value)>;

    struct Field {
        QString name;             // objectName ("txtNome")
        QString label;            // caption of the label beside it; empty = no label
        QString column;           // table column; empty = not stored by the generic writes
        Kind kind = Kind::Text;
        int width = 0;            // typing limit and stored width
        QString mask;             // Masked: the pattern ("##/##/####")
        QStringList items;        // Combo: the list
        bool freeText = false;    // apostrophes cleaned on focus loss; right-trimmed on load
        Pad pad = Pad::None;      // normalisation before a write
        QString hint;             // shown in lblComentário on focus
        Validator validator;      // Enter (and pre-write) check
        bool validateOnClick = false;  // a combo's pick or a check box's click runs the Enter handling
        QString next;             // where Enter leads after success; empty = next field in order
        QString lookupTitle;      // F2: frmGridAll with this title and query
        QString lookupSql;
        QVariantList lookupParams;
        bool calendar = false;    // a date box: F2 opens the calendar; DDMMYY gets its century on focus loss
        bool readOnly = false;    // shown only
        int row = -1;             // layout cell (label + control); -1 = next row, column 0
        int col = 0;
        int span = 1;             // columns of the layout the control spans
    };

    struct Guard {
        QString sql;              // "SELECT count(*) FROM T WHERE C = ?"
        QVariantList params;
        QString message;          // shown when the count is not zero (or the count failed)
    };

    struct Config {
        QString windowName;       // objectName of the window ("frmTabUni")
        QString title;            // "Cadastro de Unidades" (caption: title - user (short name) - date)
        bool fixedCaption = false;  // sub-windows keep their design caption (title alone)
        QString table;
        QString keyColumn;        // empty: a window without a key field (its own writes)
        int keyWidth = 1;
        Pad keyPad = Pad::Blank;
        QString keyLabel = QStringLiteral("Código");
        QString keyHint;
        QString blankKeyMessage;
        Validator keyValidator;   // after the blank test and the normalisation
        QStringList scopeColumns; // fixed part of the key (CodigoEmp)
        QVariantList scopeValues;
        QString keyLookupTitle;   // F2 in txtCódigo
        QString keyLookupSql;
        QVariantList keyLookupParams;
        QString hintIncluir, hintAlterar, hintExcluir;
        bool grid = true;
        QStringList gridHeadings;
        QString gridSql;          // columns in heading order, ordered by the key
        QVariantList gridParams;
        int stretchColumn = -1;
        QString gridHint = QStringLiteral(
            "Selecione o registro para alteração, a coluna para ordenação. F2-Copia seleção");
        bool prevNext = true;
        QString wrapLow;          // key that restarts "next" (default: blanks)
        QString wrapHigh;         // key that restarts "previous" (default: "Z"s)
        QString deleteRefusedMessage;
        QString deleteLockedMessage = QStringLiteral(
            "Impossível gravar dados, Registro está bloqueado por outro usuário.");
        QString helpCode;         // F1; empty = the menu entry's function code
        bool noHelp = false;      // sub-windows without F1
    };

    explicit RegisterWindow(QWidget* parent = nullptr);
    ~RegisterWindow() override;

    // --- Actions (what the events run; public so callers and tests can drive them) ---
    bool validaChave();                      // Enter on txtCódigo; true when the key is valid
    bool validaCampo(const QString& name);   // Enter on a data field; true when valid
    // Enter in a control: the key validator, a field's validator or the move to the next field.
    void enter(const QString& name);
    virtual bool validacaoPreGravacao();
    virtual void incluir();
    virtual void alterar();
    virtual void excluir();
    virtual void limpar();
    virtual void fim();                      // cmdFim: closes the window (some windows check first)
    void anterior();
    void proximo();
    virtual void carregaGrade();
    virtual void ordenaGrade(int col);       // a click on the heading
    virtual void carregaLinhaGrade(int row); // a double-click on a data row
    void teclaF1();
    void teclaF2();

    // --- State ---
    QString valor(const QString& name) const;       // the field's value (masked: typed characters)
    void setValor(const QString& name, const QString& value);
    QWidget* controle(const QString& name) const;    // any control by objectName
    QPushButton* botao(const QString& name) const;
    QLineEdit* campoChave() const { return m_key; }
    QString chave() const;                           // txtCódigo as it stands
    bool modoValidacao() const { return m_modo == QLatin1String("V"); }
    bool invalido(const QString& name) const { return m_invalid.value(name); }
    FlexGrid* grade() const { return m_grid; }
    QLabel* rotuloChave() const { return m_keyLabel; }
    QLabel* comentario() const { return m_hint; }
    const Config& config() const { return m_cfg; }

signals:
    // Emitted after a successful insert, change or delete (the grid is already reloaded).
    void gravado();

protected:
    // Builds the controls and wires the events; call once from the subclass constructor.
    void build(const Config& config, const QVector<Field>& fields);

    // Hooks -----------------------------------------------------------------------------
    // Fills the fields from a row; the default copies every Field::column (free text
    // right-trimmed, check boxes ticked by "S") and the key.
    virtual void carregaRegistro(const QSqlRecord& record);
    // Called by the key validator with the answer (found or not), after the buttons were set.
    virtual void chaveValidada(bool existe);
    // Step 1 of the pre-write validation: the default cleans free text and pads every
    // field by its Pad.
    virtual void preparaGravacao();
    // Checks of the window after the validators; show the message and answer false.
    virtual bool validacaoExtra() { return true; }
    // Column/value pairs of insert and change (the key and scope are added by the frame).
    virtual QList<QPair<QString, QVariant>> valoresGravacao();
    // Runs inside the write's transaction, after the statement (extra statements).
    virtual void depoisGravarNaTransacao(bool /*inclusao*/) {}
    // After the commit of a successful insert or change.
    virtual void depoisGravar(bool /*inclusao*/) {}
    // Reference guards counted before a delete.
    virtual QList<Guard> guardas() { return {}; }
    // The delete statements, inside the transaction; the default deletes the row by key.
    virtual void executaExclusao();
    // Empties the data fields (cmdLimpar); the default empties them all and unticks boxes.
    virtual void limpaCampos();
    // F2 in a control without a Field look-up; answer true when handled.
    virtual bool consultaF2(const QString& /*upperName*/) { return false; }

    // Tools for the windows -----------------------------------------------------------
    // During a validator: where the focus goes after its failure (default: the field),
    // and the icon of its warning box.
    void redirecionaFoco(const QString& name) { m_failFocus = name; }
    // During a validator: where the focus goes after its success (default: Field::next).
    void proximoFoco(const QString& name) { m_nextFocus = name; }
    void iconeFalha(MsgIcon icon) { m_failIcon = icon; }
    // Moves the focus (only outside validation mode).
    void focaSeNaoValidacao(const QString& name);
    void focaPrimeiroBotao();   // first enabled of cmdIncluir, cmdAlterar, cmdFim
    // Runs one validator (the key's for "txtCódigo") in validation mode; true when it passed.
    bool validaEmModo(const QString& name);
    // Runs f with the validation mode flag set to modo ("V", or a window's own value).
    void comModo(const QString& modo, const std::function<void()>& f);
    QString modo() const { return m_modo; }
    void vaiParaChave();         // focus to the key with its focus handling (grid reload)
    // Another button that follows cmdAlterar/cmdExcluir (on only while the key exists).
    void adicionaBotaoManutencao(QPushButton* button);
    // A button placed in the button row.
    QPushButton* novoBotao(const QString& name, const QString& caption, const QString& hint = {});
    QGridLayout* layoutCampos() const { return m_fieldsLayout; }
    QHBoxLayout* layoutBotoes() const { return m_buttonsLayout; }
    void desabilitaManutencao();
    void habilitaLimparFim(bool on);
    // The query of one row by key (scope + key), answered as a record.
    std::optional<QSqlRecord> leRegistro(const QString& key) const;
    QString normalizaChave(const QString& text) const;
    // Runs a write; false after a locked-record message (rolled back) or a fatal error.
    bool executaGravacao(const std::function<void()>& body, const QString& lockedMessage = {});
    void erroFatal(const DatabaseError& error);
    // A code checked against its table: the first column of the row found goes to destino;
    // no row answers mensagemAusente (a validator's warning).
    QString validaComDescricao(QLabel* destino, const QString& sql, const QVariantList& params,
                               const QString& mensagemAusente);
    const QVector<Field>& campos() const { return m_fields; }
    // The direction of the next heading sort; each sort inverts it.
    bool& alternanciaOrdem() { return m_sortToggle; }

    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

private:
    void recebeFoco(QWidget* w, const QString& hint);
    void perdeFoco(QWidget* w);
    void chaveRecebeFoco();
    void avanca(const QString& name);
    void navega(bool paraTras);
    int indiceCampo(const QString& name) const;
    QString chaveNormalizadaDe(const QString& text) const;

    Config m_cfg;
    QVector<Field> m_fields;
    QHash<QString, QWidget*> m_controls;
    QHash<QString, bool> m_invalid;
    QList<QPushButton*> m_extraMaintenance;
    QString m_modo;
    QString m_failFocus;
    QString m_nextFocus;
    MsgIcon m_failIcon = MsgIcon::Warning;
    bool m_sortToggle = false;
    bool m_inKeyFocus = false;
    bool m_shown = false;
    QLineEdit* m_key = nullptr;
    QLabel* m_keyLabel = nullptr;
    QLabel* m_hint = nullptr;
    FlexGrid* m_grid = nullptr;
    QGridLayout* m_fieldsLayout = nullptr;
    QHBoxLayout* m_buttonsLayout = nullptr;
};

// Sub-window protocol: the opener is disabled (with its menu entry) while child is
// open and enabled again however child ends; child is shown non-modal, 13 px right of and
// 20 px below the opener's top-left corner. Answers child.
QWidget* abreSubJanela(QWidget* opener, QWidget* child);
// The text of a line edit of the opener by objectName (the company code and name a
// sub-window takes at load); empty when there is none.
QString textoDoAbridor(QWidget* opener, const QString& name);
// The read-only company code ("txtCódigo") and name ("txtNome") that head a company's
// sub-window on row 0; the name spans nomeSpan columns.
QVector<RegisterWindow::Field> camposEmpresa(int nomeSpan = 1);

}  // namespace vexqz
