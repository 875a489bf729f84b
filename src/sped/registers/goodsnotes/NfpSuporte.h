#pragma once
#include <initializer_list>
// What the goods-note windows share: exact reading of typed numbers and the plumbing of
// Enter validation, focus hints and F-keys. The note key, its tables and sum checks are the
// gateway's (GoodsNoteGateway.h).
#include <QDate>
#include <QHash>
#include <QSqlRecord>
#include <QString>
#include <QVariantList>
#include <QWidget>
#include <functional>
#include <optional>

#include "common/Valor.h"
#include "platform/Database.h"
#include "platform/DialogService.h"
#include "sped/registers/goodsnotes/GoodsNoteGateway.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace vexqz {
class MaskedEdit;
}

namespace vexqz::nfp {

// The largest amount the windows take.
inline constexpr const char* kLimiteValor = "922337203685477";

// A typed number, exact to 5 decimals and up to 15 integer digits (what the fields take).
class Numero {
public:
    // pt-BR ("1.234,56", "1234,5") or with a decimal point ("1234.5"); nothing when it is no number.
    static std::optional<Numero> le(const QString& texto);
    static Numero de(const Valor& v);
    bool negativo() const { return m_e5 < 0; }
    bool zero() const { return m_e5 == 0; }
    // Above 922337203685477 (the bound of every amount, rate and quantity field).
    bool acimaDoLimite() const;
    bool acimaDe(int inteiro) const;  // above a whole number (percent rates: 100)
    Valor valor() const;              // rounded to 4 decimals
    QString plano(int decimais) const;    // "1234.50", for SQL parameters
    QString mostra(int decimais) const;   // "1.234,50"

private:
    __int128 m_e5 = 0;
};

// Rewrites a displayed number in the given decimals, or nothing when it is no number.
std::optional<QString> reformata(const QString& texto, int decimais);
// A database value shown with the given decimals ("1.234,50").
QString mostraBanco(const QVariant& v, int decimais);

// DDMMYYYY digits as a date (invalid when they are not one).
QDate dataDe(const QString& ddmmyyyy);

// The last n characters of n zeros followed by the trimmed text ("7" -> "007").
QString zerosEsquerda(const QString& texto, int n);
// The text without blanks at its end.
QString semBrancosFinais(const QString& texto);

// Ends the program after an unexpected error, as the register windows do: closes the main
// window (nothing without one).
void encerraPrograma();

// Reports a failed write: the locked-record message for a lock, else the error box; an
// unexpected kind of error then ends the program. Answers nothing.
void relataErroGravacao(const DatabaseError& e);

// Two reads of one row hold the same columns and values (stored text compared right-trimmed).
bool mesmaLinha(const QSqlRecord& lida, const QSqlRecord& agora);

// Enter validation, focus hints and window keys for the goods-note windows.
class JanelaNfp : public QWidget {
    Q_OBJECT
public:
    explicit JanelaNfp(QWidget* parent = nullptr);
    ~JanelaNfp() override;
    QString modo() const { return m_modo; }

protected:
    // Hint on focus; Enter runs the validator; F2 runs the look-up.
    void registra(QWidget* campo, const QString& dica, std::function<void()> enter = {},
                  std::function<void()> f2 = {});
    // Marks the field for key handling without a hint of its own (buttons clear the line).
    void registraBotao(QPushButton* botao, const QString& dica);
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
    // The button row (right-aligned, in the order given) followed by the hint line.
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
    // A failed write told to the user (relataErroGravacao); false when the error was
    // unexpected and the program is ending.
    bool relataGravacao(const DatabaseError& e);
    // An include (insere) or a change (altera, answering the rows it found: none is told
    // as a key not found), then recarrega. False when an unexpected error ends the program.
    // A window that names the row it writes (linhaGravada) has its change checked first,
    // under the row's lock: the row under the key on screen must still be the row it read
    // (lembraLeitura), else nothing is written, the user is told and recarregaLinha shows
    // the row as it now stands.
    bool gravaRegistro(bool inclusao, const std::function<void()>& insere, const std::function<int()>& altera,
                       const std::function<void()>& recarrega);
    // The row a change writes: its table and the condition of the key on screen.
    struct LinhaGravada {
        QString tabela{};
        QString condicao{};     // "CODIGOEMP = ? AND ..."
        QVariantList valores{};
    };
    // Empty table: the window's changes are written unchecked.
    virtual LinhaGravada linhaGravada() const { return {}; }
    // The row shown, as read under its key (none: a new key); kept for the check of a change.
    void lembraLeitura(const std::optional<QSqlRecord>& linha) { m_lida = linha; }
    // Shows the row under the key on screen again, as it now stands.
    virtual void recarregaLinha() {}
    // The last change found the row changed by another station and showed it again.
    bool recarregada() const { return m_recarregada; }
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
    QMetaObject::Connection m_segueFoco;
    std::optional<QSqlRecord> m_lida;
    bool m_recarregada = false;
};

// Key-label colours.
void marcaRotulo(QLabel* rotulo, bool vermelho);

}  // namespace vexqz::nfp
