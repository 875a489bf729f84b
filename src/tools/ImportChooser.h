#pragma once
// The import choosers of the registers (frmGridSele, frmGridSelX). A register opens its
// chooser with itself as opener: the opener and its menu entry are disabled while the
// chooser, and then the import window it opens, are open, and enabled again on every way
// out (back button, Esc, close box, a message instead of an import, the import window
// closing), and then come to the front with the focus on the control that opened the chooser. What each button does is a table keyed by the opener's window name; the import
// windows themselves are registered by name by the areas that build them.
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <utility>

class QLabel;

namespace vexqz {

// The caption of the import choosers.
inline const QString kTituloImportChooser = QStringLiteral("Selecione a Importação");
inline const QString kMsgSemImportador = QStringLiteral("Não existe importador de dados do Sistema para esta opção");
inline const QString kMsgImportadorMestre = QStringLiteral("Importador na opção do registro mestre");

// Builds an import window for the register that asked for it (the opener).
using ImportWindowFactory = std::function<QWidget*(QWidget* opener)>;
void registerImportWindow(const QString& windowName, ImportWindowFactory factory);
void unregisterImportWindow(const QString& windowName);
bool isImportWindowRegistered(const QString& windowName);
// Shown when a chooser names an import window that no area has registered yet.
QString mensagemImportadorIndisponivel(const QString& windowName);

// What one button does for one opener: open the import window named, or show the message.
struct AcaoImportacao {
    QString janela;
    QString mensagem;
    // Caption of the import window when the opener's lblTipo reads "CP" or "CR" (the titles
    // register serves payables and receivables); empty: the window keeps its own caption.
    QString tituloCP;
    QString tituloCR;
    bool abreJanela() const { return !janela.isEmpty(); }
};

// What the register chooser (frmGridSele) offers one register: its import from the host
// tables and its text-file import. The area of the register registers them; a register
// nobody registered has no importer.
void registerImportChoices(const QString& opener, const AcaoImportacao& sistema, const AcaoImportacao& texto);
// The two actions registered for opener, or nothing.
std::optional<std::pair<AcaoImportacao, AcaoImportacao>> importChoices(const QString& opener);
// A button that opens the import window named; one that says no importer exists; one that
// says the master register imports it.
AcaoImportacao opensImport(const QString& windowName);
AcaoImportacao noImporter();
AcaoImportacao masterImports();

class ImportChooser : public QWidget {
    Q_OBJECT
public:
    struct Botao {
        QString nome;     // control name, e.g. "cmdTabVexf"
        QString legenda;  // caption
    };
    // Answers the action of a button for an opener's window name.
    using Despacho = std::function<AcaoImportacao(const QString& opener, const QString& botao)>;

    // The opener's window name shown in the chooser.
    QString descricaoPgm() const;
    QWidget* opener() const { return m_opener; }

    // The button's action for the current opener (what a click does).
    void aciona(const QString& botao);
    // "&Voltar", Esc: enables the opener again and closes.
    void volta();

protected:
    ImportChooser(const QString& nomeJanela, const QList<Botao>& botoes, Despacho despacho);
    // Disables opener and entry, fills txtDescriçãoPgm and shows the chooser beside the opener's focused field.
    void abrePara(QWidget* opener);
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void reabilitaOpener();
    QPointer<QWidget> m_opener;
    QLabel* m_descricao;
    Despacho m_despacho;
    bool m_encerrado = false;  // the opener's state is already settled (re-enabled, or handed to an import)
};

}  // namespace vexqz
