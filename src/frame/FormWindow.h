#pragma once
// The frame of the form windows written field by field (goods and service notes, credits,
// other operations, documents, CPRB and Reinf registers): hints that follow the focus,
// Enter running a field's check, F2 look-ups, the button row and the save sequence, whose
// change never overwrites a row another station changed since this window read it.
#include <QHash>
#include <QSqlRecord>
#include <QString>
#include <QVariantList>
#include <QWidget>
#include <functional>
#include <initializer_list>
#include <optional>

#include "common/ErrorReport.h"
#include "frame/RowAsRead.h"
#include "frame/SubWindowWatch.h"
#include "frame/Table.h"
#include "platform/DialogService.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace vexqz {

class DatabaseError;
class DocumentTable;
class MaskedEdit;

// The form frame: Enter validation, focus hints, window keys, the button row with its hint
// line and the save sequence (include, or change checked against the row as read).
class FormWindow : public QWidget {
    Q_OBJECT
public:
    explicit FormWindow(QWidget* parent = nullptr);
    ~FormWindow() override;
    QString modo() const { return m_modo; }
    // The row read, as the key on screen names it (linhaGravada): null when none is read or
    // the key on screen names another row.
    RowAsRead::Where ondeLida() const;

protected:
    // Hint on focus; Enter runs the validator; F2 runs the look-up.
    void registra(QWidget* campo, const QString& dica, std::function<void()> enter = {},
                  std::function<void()> f2 = {});
    // Marks the field for key handling without a hint of its own (buttons clear the line).
    void registraBotao(QPushButton* botao, const QString& dica);
    // Runs f in the mode given, the mode before restored on every way out (a look-up that
    // met a lost connection): "V" checks and shows without moving the focus.
    void comModo(const QString& modo, const std::function<void()>& f);
    // Runs a validation in validation mode ("V") and answers its result.
    bool emValidacao(const std::function<bool()>& validacao);
    // A refused value: the message, the window and then the field get the focus back.
    bool recusa(QWidget* campo, const QString& mensagem, MsgIcon icone);
    // Moves the focus on, in interactive mode only.
    void avanca(QWidget* proximo);
    // The first enabled of the buttons.
    void avancaPrimeiroHabilitado(std::initializer_list<QWidget*> botoes);
    QLineEdit* novoCampo(const QString& nome, int largura, bool numerico = false);
    QLabel* novoRotulo(const QString& nome, const QString& texto);
    QLabel* novaDescricao(const QString& nome);
    QPushButton* novoBotao(const QString& nome, const QString& texto);
    // The sunken hint line at the foot of the window (lblComentario), added to the layout;
    // two wrapped lines unless umaLinha.
    void novoComentario(QVBoxLayout* raiz, bool umaLinha = false);
    // The button row (right-aligned, in the order given, Tab walking it so) followed by the
    // hint line.
    void barraBotoes(QVBoxLayout* raiz, std::initializer_list<QPushButton*> botoes);
    // The unit of the login company typed in campo: blank and unknown are refused; padded to 8,
    // its name into descricao, then the focus to proximo.
    bool validaUnidadeEm(QLineEdit* campo, QLabel* descricao, QWidget* proximo);
    // A period: both dates valid (validaData) and the first not after the last.
    bool validaPeriodo(MaskedEdit* inicial, MaskedEdit* final_, const QString& vaziaInicial,
                       const QString& vaziaFinal);
    // A typed date field: "vazia" when blank, then a valid date not after today's server date.
    // Rewrites the field with four-digit year.
    bool validaData(MaskedEdit* campo, const QString& vazia);
    // A failed write told to the user (reportDatabaseError: a refused or duplicate key lets the
    // window go on); false when the error was unexpected and the program is ending.
    bool relataGravacao(const DatabaseError& e);
    // The row a change or a delete writes: its table and the condition of the key on screen.
    // Every change and delete names it: there is no write over a row read that skips the check.
    struct LinhaGravada {
        QString tabela{};
        QString condicao{};     // "CODIGOEMP = ? AND ..."
        QVariantList valores{};
    };
    // An include (insere), or a change (altera, answering the rows it changed) of the row
    // linha names, checked first under the row's lock: linha must name the row the window
    // read (else kMsgChaveNaoLida, or the window's own text, chaveNaoLida) and that row must
    // still be, column by column, the row as read; else nothing is written, the user is told
    // and, when another station changed it, recarregaLinha shows it as it now stands. A row
    // gone, or a change that touched none, is told as a key not found. An include or change
    // that succeeded leaves the row as stored as read (an include names it by linha). Then
    // recarrega. False when an unexpected error ends the program.
    bool gravaRegistro(const LinhaGravada& linha, bool inclusao, const std::function<void()>& insere,
                       const std::function<int()>& altera, const std::function<void()>& recarrega);
    // How a delete ended.
    enum class Exclusao {
        Feita,      // deleted
        Recusada,   // the row was gone or not as read (told), or the database refused (told)
        Fatal       // an unexpected error: the program is ending
    };
    // A delete (apaga, answering the rows of linha's table it deleted) under the same check
    // as a change: another station's change is never deleted unseen, nor a row never shown
    // (told as a key not read). A row changed is shown again (recarregaLinha): the window must
    // not clear it away.
    Exclusao excluiRegistro(const LinhaGravada& linha, const std::function<int()>& apaga,
                            const ErrorMessages& mensagens = kKeyErrorsGoOn);
    // The write buttons after a key look-up that found a row under the key on screen (existe)
    // or none: incluir only where there is none; the buttons that write over the row
    // ("&Alterar", "&Excluir", ...) only while the row linha names is the row as read. A
    // look-up in validation mode finds a row without showing it: none of them is offered over
    // a blank window or over another row.
    void botoesDaChave(bool existe, const LinhaGravada& linha, QPushButton* incluir,
                       std::initializer_list<QPushButton*> sobreALinha);
    // Whether the last key look-up (botoesDaChave) found a row under the key on screen, shown
    // or not: what a grid's double click opens a detail window for.
    bool chaveGravada() const { return m_chaveGravada; }
    // The row of a document table under chave (the key's values), as a change or delete names it.
    static LinhaGravada linhaDe(const DocumentTable& tabela, const QVariantList& chave);
    // gravaRegistro over the row of tabela under chave: an insert of chave with valores (the
    // columns after the key), or a change of those columns over the row as read.
    bool gravaDocumento(const DocumentTable& tabela, bool inclusao, const QVariantList& chave,
                        const QVariantList& valores, const std::function<void()>& recarrega = [] {});
    // excluiRegistro of the row of tabela under chave, with its details.
    Exclusao excluiDocumento(const DocumentTable& tabela, const QVariantList& chave);
    // A read that shows: the row of tabela under chave as it now stands, shown (mostra) and
    // kept as read in one step; none there: no row read. Answers whether there was one (a
    // database error is told and answers false). What a window's recarregaLinha runs.
    bool mostraDocumento(const DocumentTable& tabela, const QVariantList& chave,
                         const std::function<void(const QSqlRecord&)>& mostra);
    // The same for a row the window reads its own way (le).
    bool mostraLinha(const std::function<std::optional<QSqlRecord>()>& le,
                     const std::function<void(const QSqlRecord&)>& mostra);
    // The row as read (frame/RowAsRead.h), kept for the check of a change or delete. Set by
    // every read that shows a row (lembraLeitura, outside validation mode, never from a
    // re-read of the check before a write), by a key taken without showing its row
    // (tomaLeitura: Ctrl+K) and by every write that succeeded; cleared by "&Limpar", by a
    // look-up that finds no row and by a delete (lembraLeitura(std::nullopt)).
    void lembraLeitura(const std::optional<QSqlRecord>& linha);
    void tomaLeitura(const LinhaGravada& linha);
    const std::optional<QSqlRecord>& linhaLida() const { return m_lida.row(); }
    // The text told when the key on screen is not the key read (default kMsgChaveNaoLida).
    void defineChaveNaoLida(const QString& texto) { m_chaveNaoLida = texto; }
    // The text told when a change or delete finds no row under the key (default kMsgChaveNaoEncontrada).
    void defineChaveNaoEncontrada(const QString& texto) { m_semLinha = texto; }
    // Shows the row under the key on screen again, as it now stands; a window showing a
    // row keeps it as read through lembraLeitura (none there: no row read, and the buttons
    // that write over it off).
    virtual void recarregaLinha() {}
    // The first field after the key: where the focus goes once a row is shown again as it now
    // stands (none: the focus stays where recarregaLinha leaves it).
    virtual QWidget* fieldAfterKey() const { return nullptr; }
    // The row the key on screen names, as a change or delete writes it (none: the window
    // names no row of its own). While a sub-window is open the row read is watched under it
    // (frame/SubWindowWatch.h), and recarregaLinha shows it when this station's own work from
    // the sub-window rewrote or removed it.
    virtual LinhaGravada linhaGravada() const { return {}; }
    // The last change found the row changed by another station and showed it again.
    bool recarregada() const { return m_recarregada; }
    // The last gravaRegistro wrote its row (an insert or change that was refused, told or not,
    // did not): what follows a write, like opening the lines of a note just added, waits on it.
    bool gravada() const { return m_gravada; }
    // Records the active window's name and title in the session.
    bool event(QEvent* e) override;
    bool eventFilter(QObject* obj, QEvent* ev) override;
    virtual void teclaJanela(int /*tecla*/) {}
    // Called when a registered field gets the focus (before the hint is written).
    virtual void focoRecebido(QWidget* /*campo*/) {}

    QLabel* lblComentario = nullptr;
    QString m_modo;
    QHash<QObject*, std::function<void()>> m_enter;
    QHash<QObject*, std::function<void()>> m_f2;
    QHash<QObject*, QString> m_dicas;

private:
    static RowAsRead::Where ondeEsta(const LinhaGravada& linha);
    // recarregaLinha, then the focus on fieldAfterKey.
    void mostraRecarregada();
    // Tells a checked write's outcome; true when written.
    bool relataLeitura(RowAsRead::Outcome resultado, const QString& semLinha, const QString& outraChave);

    QMetaObject::Connection m_segueFoco;
    RowAsRead m_lida;
    SubWindowWatch m_vigia;   // the row read, watched while a sub-window is open
    bool m_chaveGravada = false;
    QString m_chaveNaoLida = kMsgChaveNaoLida;
    QString m_semLinha = kMsgChaveNaoEncontrada;
    bool m_recarregada = false;
    bool m_gravada = false;
};

// Key-label colours: red once the value is accepted, else the text colour of the window's
// state (grey while it is disabled).
void marcaRotulo(QLabel* rotulo, bool vermelho);

}  // namespace vexqz
