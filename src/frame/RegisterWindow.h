#pragma once
// The register window frame: the maintenance window of one register (companies, users,
// code tables, participants, items, and the registers to come). A key, data fields, the
// maintenance buttons, a hint line and a grid listing the table.
//
// A window describes itself once, as designated initializers, and calls build():
//
//     build({.windowName = "frmTabX", .title = "Cadastro de X", .table = "TABX",
//            .keyColumn = "CODIGO", .keyWidth = 2, .blankKeyMessage = "...",
//            .fields = {{.name = "txtDescrição", .label = "Descrição", .column = "DESCRICAO",
//                        .width = 80, .freeText = true, .pad = Pad::Blank},
//                       {.name = "txtVigencia", .label = "Vigência", .column = "VIGENCIA",
//                        .kind = Kind::Date, .blankMessage = "Data inválida. Verifique e corrija."}},
//            .columns = colunasTexto({"Código", "Descrição"}),
//            .gridSql = "SELECT CODIGO, DESCRICAO FROM TABX ORDER BY CODIGO"});
//
// The frame then does the rest:
//  - Fields are typed (frame/Fields.h): text, masked text, date (typed DDMMYYYY, F2 calendar,
//    stored "YYYYMMDD" or in a DATE column), amount/quantity/rate (fixed point, pt-BR), code
//    (padded, F2 look-up, description label checked against its table), flag ("S"/"N").
//    Reads show, and writes store, each kind the same way in every window.
//  - The key: Config::keyChain links (each with width, fill, check, F2), then the last key
//    field txtCódigo. Enter on the last one: blank -> blankKeyMessage; normalised
//    (keyPad to keyWidth, apostrophes cleaned); keyValidator may refuse it; the row is read
//    (scope + chain + key); found -> carregaRegistro, Alterar and Excluir on; not found ->
//    Incluir on, fields kept; lblCódigo red; focus to the first field.
//  - Enter in a data field runs the kind's check and its validator (value normalised in
//    place; a non-empty answer is the warning shown, the field is marked invalid and keeps
//    the focus) and moves to Field::next / the next field / the first enabled of cmdIncluir,
//    cmdAlterar, cmdFim.
//  - A key typed among the data fields: its fields say Field::keyPart; they join the
//    condition of a change and a delete. Config::stamps are columns the frame fills on
//    every write (the server's date, the user).
//  - cmdIncluir/cmdAlterar: pre-write validation (text cleaned and padded; then, in
//    validation mode "V", the chain, the key and every field's check in order, stopping at
//    the first failure; then Config::rules, plain functions over the values; then
//    validacaoExtra()), then one INSERT or UPDATE of valoresGravacao() in a transaction.
//    Every value is a bound parameter.
//  - A change writes only over a row the window read, while it is as read (executaGravacao);
//    else (the row changed, deleted, or never read) kMsgRegistroAlterado, nothing written, the
//    row shown again as it stands. A change that matches no row is told the same way.
//  - cmdExcluir: the reference guards (guardas(): Config::references or the window's count
//    queries; a non-zero count, or a count that fails, refuses), then, under the same check
//    as a change, executaExclusao() in a transaction; with Config::clearAfterDelete a row
//    removed leaves the window cleared.
//  - An insert meeting a key another station stored meanwhile: Config::duplicateMessage (or
//    kMsgRegistroJaCadastrado) is told and the window stays.
//  - Database errors go through common/ErrorReport.h: a row held by another station shows the
//    locked-record message and is rolled back; a refused delete shows deleteRefusedMessage;
//    anything else shows the standard error box and ends the program.
//  - cmdLimpar, cmdFim, cmdAnterior/cmdPróximo (key order, row-value comparison over the
//    chain, wrapping at either end), the grid (reloaded whenever the key gains focus; header
//    click sorts, first descending; double-click loads the row), F1 help by the window's
//    function code, F2 look-ups (frmGridAll) or the calendar, focus colours and hints in
//    lblComentário. No columns: no grid. No keyColumn: no key (a window of its own writes).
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

#include "frame/ButtonBar.h"
#include "frame/Fields.h"
#include "frame/RegisterTable.h"
#include "frame/RowAsRead.h"
#include "frame/SubWindow.h"
#include "frame/SubWindowWatch.h"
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
    // The vocabulary of frame/Fields.h, under the names the windows use.
    using Kind = FieldKind;
    using Pad = vexqz::Pad;
    using Validator = vexqz::Validator;
    using Field = vexqz::Field;
    using KeyField = vexqz::KeyField;
    using GridColumn = vexqz::GridColumn;
    using Reference = vexqz::Reference;
    using DetailGrid = vexqz::DetailGrid;
    using Stamp = vexqz::Stamp;
    using StampKind = vexqz::StampKind;

    using Guard = DeleteGuard;

    // The usual hint of "&Limpar", for the windows that give it one.
    inline static const QString kCancelHint = QStringLiteral("Cancelar a operação em andamento");

    // The whole description of a window, written once as designated initializers.
    struct Config {
        QString windowName{};       // objectName of the window ("frmTabUni")
        QString title{};            // "Cadastro de Unidades" (caption: title - user (short name) - date)
        bool fixedCaption = false;  // sub-windows keep their design caption (title alone)
        QString helpCode{};         // F1; empty = the menu entry's function code
        bool noHelp = false;      // sub-windows without F1
        QString table{};
        // Fixed part of the key (CodigoEmp = the login company), in every read, write and count.
        QStringList scopeColumns{};
        QVariantList scopeValues{};
        // Links of a composite key typed before the last key field; empty for a single key.
        QVector<KeyField> keyChain{};
        // The last key field ("txtCódigo"), which reads the row. Empty keyColumn: a window
        // without a key field (its own writes).
        QString keyColumn{};
        int keyWidth = 1;
        Pad keyPad = Pad::Blank;
        // A key shown through a mask (MaskedEdit notation, "#####-###"): the box shows the
        // mask's literals, the key is what was typed in its placeholders. Empty: plain text.
        QString keyMask{};
        QString keyLabel = QStringLiteral("Código");
        QString keyControlName{};   // empty: "txtCódigo"
        QString keyLabelName{};     // empty: "lblCódigo"
        // The objectName of a description the window shows beside the key field (the code's
        // name); the frame places it as a field's, with room of its own. Empty: none.
        QString keyDescriptionLabel{};
        QString keyHint{};
        QString blankKeyMessage{};
        // A blank last key field is a valid key (padded to keyWidth), as a document's series.
        bool blankKeyAllowed = false;
        // The table's key, when the window finds its row otherwise than by scope + chain +
        // key field (a period found by its first day, say): the stale-row check reads the
        // row again by these columns, with the values of the row read. A column of it that
        // the window writes and the condition does not hold (a period's first day, say)
        // names the row in a change, which never sets it.
        QStringList rowKey{};
        Validator keyValidator{};   // after the blank test and the normalisation
        QString keyLookupTitle{};   // F2 in the key field (columns Codigo, Nome)
        QString keyLookupSql{};
        QVariantList keyLookupParams{};
        QVector<Field> fields{};    // the data fields, in tab order
        QList<Stamp> stamps{};      // filled by the frame on every insert and change
        QList<Rule> rules{};        // checks over several fields, before a write
        QString hintIncluir{}, hintAlterar{}, hintExcluir{};
        // The order of the button row, on screen and in the tab chain (the buttons a window
        // adds to the row included).
        ButtonOrder buttonOrder{};
        // cmdLimpar's hint (kCancelHint where the window gives one); empty: the button leaves
        // the hint line as it is.
        QString hintLimpar{};
        // The grid: no columns, no grid. gridSql lists the columns in this order, bound to
        // parametrosGrade() (gridParams, or the scope values when gridParams is empty).
        QList<GridColumn> columns{};
        QString gridCaption{};      // heading label lblGrid1 above the grid; empty: none
        QString fieldsCaption{};    // heading label lblCampos above the key and fields; empty: none
        QString gridSql{};
        QVariantList gridParams{};
        QList<int> stretchColumns{};  // share the spare width
        bool wrapRows = false;      // top-aligned wrapped texts, taller rows when they do not fit
        QList<DetailGrid> detailGrids{};  // more grids, below the main one, of the row shown
        QString gridHint{};           // empty: "Selecione o registro para alteração, a coluna para ordenação. F2-Copia seleção"
        bool prevNext = true;
        QString previousCaption = QStringLiteral("A&nterior");
        QString wrapLow{};          // key that restarts "next" (default: blanks)
        QString wrapHigh{};         // key that restarts "previous" (default: "Z"s)
        QList<Reference> references{};  // counted before a delete (guardas())
        // A delete that removed the row ends with cmdLimpar, so the row gone leaves the screen
        // (the registers that clear after a delete); otherwise the focus goes back to the key.
        bool clearAfterDelete = false;
        // After an insert, a change or a delete no field takes the focus: the grid shows the new
        // state and the maintenance buttons stay off until the key is entered again.
        bool focusStaysAfterWrite = false;
        // The same after a change or a delete only: an insert still sends the focus to the key.
        bool focusStaysAfterChange = false;
        // A delete the reference guards refused clears the window too.
        bool clearAfterRefusal = false;
        QString deleteRefusedMessage{};
        QString deleteLockedMessage = QStringLiteral(
            "Impossível gravar dados, Registro está bloqueado por outro usuário.");
        // Shown when an insert meets a key another station stored meanwhile; empty: the
        // frame's kMsgRegistroJaCadastrado. Either way the window stays.
        QString duplicateMessage{};
    };

    // Grid columns: the code as stored, a right-trimmed text, a centred value as stored.
    static GridColumn colunaCodigo(const QString& heading = QStringLiteral("Código"));
    static GridColumn colunaTexto(const QString& heading);
    static GridColumn colunaCentro(const QString& heading);
    // Right-trimmed text columns under these headings.
    static QList<GridColumn> colunasTexto(const QStringList& headings);
    // The headings of Config::columns.
    QStringList titulosGrade() const;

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
    virtual void anterior();                 // A&nterior: the row before in key order, wrapping
    virtual void proximo();                  // &Próximo: the row after, wrapping
    // The grid reloaded (a key field's focus, a write, a window's own call). Reached at a run's
    // pulse, it is done once the run has ended (LongRun::putOff): the connection is the run's.
    void carregaGrade();
    // What carregaGrade fills the grid with; a window whose grid is its own overrides this.
    virtual void preencheGrade();
    virtual void ordenaGrade(int col);       // a click on the heading
    virtual void carregaLinhaGrade(int row); // what a double-click on a data row puts on screen
    // A double-click on a data row: carregaLinhaGrade, and a stored row it put on screen
    // without reading it (copied from the grid's cells) is read and shown (leLinhaNaTela).
    void linhaDaGrade(int row);
    void teclaF1();
    void teclaF2();

    // --- State ---
    QString valor(const QString& name) const;       // the field's value (masked: typed characters)
    // The code of the item a list field shows (listCode: blank for none, a code of no entry as
    // typed, kNoItem for a text no item is); another field's value. What a write reads of a list.
    QString codigoLista(const QString& name) const;
    void setValor(const QString& name, const QString& value);
    QWidget* controle(const QString& name) const;    // any control by objectName
    QPushButton* botao(const QString& name) const;
    QLineEdit* campoChave() const { return m_key; }
    QString chave() const;                           // txtCódigo as it stands
    bool modoValidacao() const { return m_modo == QLatin1String("V"); }
    bool invalido(const QString& name) const { return m_invalid.value(name); }
    FlexGrid* grade() const { return m_grid; }
    FlexGrid* gradeDetalhe(const QString& name) const;
    QLabel* rotuloChave() const { return m_keyLabel; }
    QLabel* comentario() const { return m_hint; }
    const Config& config() const { return m_cfg; }
    // The last write found the row changed by another station and showed it again.
    bool recarregado() const { return m_recarregado; }
    // Where the row as read was found (null: no row read).
    const RowAsRead::Where& ondeLida() const { return m_lido.where(); }

signals:
    // Emitted after a successful insert, change or delete (the grid is already reloaded).
    void gravado();

protected:
    // Builds the controls and wires the events; call once from the subclass constructor.
    void build(const Config& config);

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
    // The value a field's column takes (typed kinds converted, key parts padded).
    QVariant valorGravado(const Field& field) const;
    // True while an insert runs (valoresGravacao and the hooks of the write), false in a change.
    bool inclusaoEmCurso() const { return m_inclusao; }
    // The Config::stamps columns with their values for this write.
    QList<QPair<QString, QVariant>> valoresCarimbo() const;
    // Runs inside the write's transaction, after the statement (extra statements).
    virtual void depoisGravarNaTransacao(bool /*inclusao*/) {}
    // After the commit of a successful insert or change.
    virtual void depoisGravar(bool /*inclusao*/) {}
    // Reference guards counted before a delete; the default counts Config::references.
    virtual QList<Guard> guardas();
    // The bound values of gridSql (default: gridParams, or the scope values).
    virtual QVariantList parametrosGrade() const;
    // The insert and the change of the row named by scope + chain + key (+ the key's parts
    // among the fields) with valoresGravacao() and the stamps; run inside a transaction
    // (executaGravacao). A window that keeps several rows writes each through these. A change
    // that matches no row ends the write as a row changed by another station.
    void executaInclusao();
    void executaAlteracao();
    // The delete statements, inside the transaction; the default deletes the row by key.
    virtual void executaExclusao();
    // Empties the data fields (cmdLimpar); the default empties them all and unticks boxes.
    virtual void limpaCampos();
    // F2 in a control without a Field look-up; answer true when handled.
    virtual bool consultaF2(const QString& /*upperName*/) { return false; }
    // A browse found no row at all: the key shows its far-end values, which name nothing, so the
    // descriptions beside the key go blank (the default: the frame's keyDescriptionLabel).
    virtual void keyShownWithoutRow();

    // Tools for the windows -----------------------------------------------------------
    // During a validator (a field's, a key link's or the key's): where the focus goes after
    // its failure (default: the field), and the icon of its warning box.
    void redirecionaFoco(const QString& name) { m_failFocus = name; }
    // During a validator: where the focus goes after its success (default: Field::next).
    void proximoFoco(const QString& name) { m_nextFocus = name; }
    void iconeFalha(MsgIcon icon) { m_failIcon = icon; }
    // Moves the focus (only outside validation mode).
    void focaSeNaoValidacao(const QString& name);
    void focaPrimeiroBotao();   // first enabled (and not hidden) of cmdIncluir, cmdAlterar, cmdFim
    // Runs one validator (the key's for "txtCódigo") in validation mode; true when it passed.
    bool validaEmModo(const QString& name);
    // The same for a stored row being shown, however wrong: the check fills what it describes
    // and refuses nothing (no message, no focus moved); only the user's Enter or write does.
    bool validaAoMostrar(const QString& name);
    // Runs f with the validation mode flag set to modo ("V", or a window's own value).
    void comModo(const QString& modo, const std::function<void()>& f);
    QString modo() const { return m_modo; }
    // Focus to the key with its focus handling (grid reload); without a key field, to the
    // first field. A window whose key is typed among its fields overrides it.
    virtual void vaiParaChave();
    // What follows a write: the key (vaiParaChave), or the grid alone (focusStaysAfterWrite,
    // focusStaysAfterChange for a change or a delete).
    void aposGravacao(bool inclusao = false);
    // Another button that follows cmdAlterar/cmdExcluir (on only while the key exists).
    void adicionaBotaoManutencao(QPushButton* button);
    // A button placed in the button row.
    QPushButton* novoBotao(const QString& name, const QString& caption, const QString& hint = {});
    QGridLayout* layoutCampos() const { return m_fieldsLayout; }
    QHBoxLayout* layoutBotoes() const { return m_buttonsLayout; }
    void desabilitaManutencao();
    void habilitaLimparFim(bool on);
    // validacaoPreGravacao with a database error of its look-ups told (a lost connection in
    // words): false then, and nothing is written.
    bool checkBeforeWriting();
    // The query of one row by key (scope + chain + key), answered as a record.
    std::optional<QSqlRecord> leRegistro(const QString& key) const;
    // "scope = ? AND link = ? AND ... AND key = ?" with its values appended to params.
    QString condicaoLinha(QVariantList& params, const QString& key) const;
    // The window's table without widgets (frame/RegisterTable.h), and the values on screen
    // that name the row of key there.
    const RegisterTable& registerTable() const { return m_registro; }
    RegisterTable::Named namedRow(const QString& key) const;
    // A link of the key chain as it is written (cleaned and padded; a date as YYYYMMDD).
    QString elo(const KeyField& link) const;
    // Shows a link's stored value (a date link turns YYYYMMDD into what it shows).
    void mostraElo(const KeyField& link, const QString& gravado);
    // Every field's value by name (the chain and the key included), for the rules.
    FieldValues valores() const;
    // Shows a rule's failure and moves the focus; true when it passed.
    bool mostraRegra(const RuleResult& result);
    // Changes the values of the fixed condition (same columns) for every later statement.
    void defineEscopo(const QVariantList& values);
    // Browses with a read of one row (the key bound last); without a row the key field takes
    // restart and the read runs again. The row found is shown; the buttons are reset.
    void navegaCom(const QString& sql, const QVariantList& scope, const QString& restart);
    // The general step of browsing: reads one row with valores(); without a row, recomeca()
    // puts the key at the far end and the read runs again; the row found is shown.
    void navegaPor(const QString& sql, const std::function<QVariantList()>& valores,
                   const std::function<void()>& recomeca);
    // Where a link of the chain, and the key, start again past either end of a browse.
    static QString recomecoElo(const KeyField& k, bool paraTras);
    const QString& recomecoChave(bool paraTras) const { return paraTras ? m_cfg.wrapHigh : m_cfg.wrapLow; }
    // Gives the stretched grid columns the spare width (after a fill and on every resize).
    void reparteSobra();
    QString normalizaChave(const QString& text) const;
    // Runs a write in one transaction; false after a locked-record message (rolled back) or a
    // fatal error. While the window shows a row it read (same key), the write first checks,
    // under the row's lock, that the columns the window writes are still as read; when
    // another station changed them, nothing is written, the user is told and the row is
    // shown again as it now stands (recarregado() answers true until the next write).
    bool executaGravacao(const std::function<void()>& body, const QString& lockedMessage = {});
    // The button sequence of a window that writes several rows its own way (a company's
    // sub-window): the pre-write validation (when validate; a refusal ends it there), the
    // buttons off and the wait cursor around write(), which answers whether all was
    // written; then the buttons back, the window cleared and read again (limpar()) and,
    // on success, gravado().
    void writeRows(const std::function<bool()>& write, bool validate = true);
    // One of the rows a window keeps of its table (a holder, a module's date).
    struct RowSlot {
        std::function<void()> name{};        // names the row: defineEscopo, and what valoresGravacao needs
        std::optional<QSqlRecord> read{};    // the row read for it; none: it was read empty
        QString label{};                     // how the user knows the row ("Contas a Pagar")
    };
    // Writes (or deletes) each row by write(), all in one transaction, each checked as
    // executaGravacao checks a single row: only while it is the row as read or, read empty,
    // while none is there. The first row found changed, gone, added by another station, held
    // or refused stops the run with nothing written: the user is told once, naming that row
    // (an unexpected error shows the error box and the program goes on); a row changed is
    // shown again. Answers whether the rows were written.
    bool writeEachRow(const QList<RowSlot>& rows, const std::function<void()>& write);
    // Ctrl+K: the row under the key on screen becomes the row as read without being shown
    // (none there: nothing read).
    void tomaLeitura();
    // The delete of excluir by the window's own statements (remove answers the rows of the
    // window's table it removed, none being a row gone): in one transaction, only the row as
    // read, as read (a row named without a reading must be there). True when removed; else
    // the user was told, a row changed since it was read shown again (recarregado()). A
    // database error is the caller's, rolled back.
    bool excluiLido(const std::function<int()>& remove);
    // Loads a row into the window (carregaRegistro) and keeps it as the row read, for the
    // check of executaGravacao. Windows that read a row themselves show it through this,
    // or keep it with lembraLeitura when they fill their fields their own way (nothing:
    // the window shows no stored row). Without a key field, the scope names the row.
    void mostraRegistro(const QSqlRecord& record);
    void lembraLeitura(const std::optional<QSqlRecord>& record);
    // A stored row put on screen by another road than a read (a grid's cells, a sub-window's
    // return, a look-up's answer): the row named on screen is read and shown through
    // mostraRegistro, so what the user changes or deletes is the row as read; none there:
    // nothing read. The buttons are the caller's.
    void leLinhaNaTela();
    // Shows the row again as it now stands, after another station changed it; the default
    // runs the key's Enter (or, without a key, reads the row by its scope).
    virtual void recarregaRegistro();
    // Focus to the first field after the key (not shown only, not part of the key): where a
    // row shown again leaves the user.
    void vaiParaAposChave();
    // reportFatalError; answers kRefusalTold, what a validator that met the error refuses with.
    QString erroFatal(const DatabaseError& error);
    // A field's refusal shown to the user, unless it was told already (kRefusalTold).
    void mostraRecusa(const QString& msg);
    // A code checked against its table: the first column of the row found goes to destino;
    // no row answers mensagemAusente (a validator's warning).
    QString validaComDescricao(QLabel* destino, const QString& sql, const QVariantList& params,
                               const QString& mensagemAusente);
    const QVector<Field>& campos() const { return m_fields; }
    const Field* campoPorNome(const QString& name) const;  // the field by objectName, or none
    // The direction of the next heading sort; each sort inverts it.
    bool& alternanciaOrdem() { return m_sortToggle; }

    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Moves the last buttons of the row to a second row until the first fits in room.
    void breakButtonRow(int room);
    bool event(QEvent* event) override;

private:
    void recebeFoco(QWidget* w, const QString& hint);
    void perdeFoco(QWidget* w);
    void chaveRecebeFoco();
    void eloRecebeFoco(int index);   // a link of the key chain gains the focus
    // The key labels from the link at index from on (the chain's count: the last key field's
    // alone) in red (validated) or back in the button-text colour.
    void pintaRotulosChave(int from, bool validado);
    void avanca(const QString& name);
    void navega(bool paraTras);
    int indiceCampo(const QString& name) const;
    // Inside a write's transaction: the row as read still stands under the key read (or,
    // none read, no row is under the key on screen); else throws how it failed.
    void confereLeitura();
    // The row named on screen: every column of the table's key, whichever control holds it
    // (scope, chain, key, its parts among the fields, a column of rowKey an ordinary field
    // writes), with its value.
    Table::Key linhaNaTela();
    // The row the key on screen names, with the written columns of the table's key.
    RowAsRead::Where ondeNaTela();
    // After a delete's statements, inside its transaction: the row read (or, none read, the
    // row named on screen) is still there.
    bool linhaAindaLa();
    // How a row read is found again: by the table's read key over its values.
    RowAsRead::Where ondeLido(const QSqlRecord& record);
    // After a write, inside its transaction: the row as stored becomes the row as read.
    void guardaGravado();
    // Tells a checked write that did not go; the row changed or gone is shown again.
    // complemento follows the message on a line of its own.
    void contaLeitura(RowAsRead::Outcome resultado, const QString& complemento = {});
    void carregaDetalhes();
    // The values of linhaNaTela() that name the row read (those of rowKey, when it is set).
    QVariantList chaveNaTela();
    bool validaElo(int index);
    int indiceElo(const QString& name) const;
    void saveRow(bool inclusao);   // cmdIncluir / cmdAlterar
    // A sub-window opens (the window disabled) or ends: the row read watched meanwhile
    // (frame/SubWindowWatch.h), back shown again only when this station's own work from the
    // sub-window replaced or removed it.
    void vigiaSubJanela();

    Config m_cfg;
    RegisterTable m_registro;
    RowAsRead m_lido;   // the row as this window read it
    bool m_recarregado = false;
    // While a write this window just committed is followed by its reads (the grid, the row
    // shown again): a lost connection then is told without "nothing stored".
    bool m_written = false;
    bool m_inclusao = false;
    QHash<int, int> m_naturalWidth;     // stretched columns' widths before sharing
    QVector<Field> m_fields;
    QHash<QString, QWidget*> m_controls;
    QHash<QString, bool> m_invalid;
    QList<QPushButton*> m_extraMaintenance;
    QString m_modo;
    bool m_mostrando = false;  // a stored row is being shown (validaAoMostrar)
    QString m_failFocus;
    QString m_nextFocus;
    MsgIcon m_failIcon = MsgIcon::Warning;
    bool m_sortToggle = false;
    bool m_inKeyFocus = false;
    bool m_shown = false;
    SubWindowWatch m_vigia;   // the row read, watched while a sub-window is open
    QLineEdit* m_key = nullptr;
    QLabel* m_keyLabel = nullptr;
    QList<QLabel*> m_linkLabels;        // the chain's labels, in link order
    QLabel* m_hint = nullptr;
    FlexGrid* m_grid = nullptr;
    QGridLayout* m_fieldsLayout = nullptr;
    QHBoxLayout* m_buttonsLayout = nullptr;
};

}  // namespace vexqz
