/*
 * Takes an opener from its disabled state, through a button choice, to an import window or back.
 * abrePara disables the opener; aciona asks m_despacho for an action and either shows a message
 * and returns through volta, or builds the window from the factory map. In the second case the
 * destroyed signal of the import window enables the opener again. m_encerrado records that the
 * opener's state is settled, so closeEvent does not settle it twice.
 */
#include "tools/ImportChooser.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <map>

#include "common/Dates.h"
#include "platform/DialogService.h"
#include "shell/WindowRegistry.h"

namespace vexqz {

namespace {
// Built on first use, so a registration made during static initialisation already finds the map
// ready.
std::map<QString, ImportWindowFactory>& fabricas() {
    static std::map<QString, ImportWindowFactory> f;
    return f;
}
}  // namespace

void registerImportWindow(const QString& windowName, ImportWindowFactory factory) {
    // A second registration under the same name replaces the first.
    fabricas()[windowName] = std::move(factory);
}
void unregisterImportWindow(const QString& windowName) { fabricas().erase(windowName); }
bool isImportWindowRegistered(const QString& windowName) { return fabricas().count(windowName) > 0; }

namespace {
std::map<QString, std::pair<AcaoImportacao, AcaoImportacao>>& escolhas() {
    static std::map<QString, std::pair<AcaoImportacao, AcaoImportacao>> e;
    return e;
}
}  // namespace

void registerImportChoices(const QString& opener, const AcaoImportacao& sistema, const AcaoImportacao& texto) {
    escolhas()[opener] = {sistema, texto};
}

std::optional<std::pair<AcaoImportacao, AcaoImportacao>> importChoices(const QString& opener) {
    const auto it = escolhas().find(opener);
    if (it == escolhas().end()) return std::nullopt;
    return it->second;
}

AcaoImportacao opensImport(const QString& windowName) { return {windowName, QString(), {}, {}}; }
AcaoImportacao noImporter() { return {QString(), kMsgSemImportador, {}, {}}; }
AcaoImportacao masterImports() { return {QString(), kMsgImportadorMestre, {}, {}}; }

QString mensagemImportadorIndisponivel(const QString& windowName) {
    return QStringLiteral("O importador %1 ainda não está disponível nesta versão").arg(windowName);
}

ImportChooser::ImportChooser(const QString& nomeJanela, const QList<Botao>& botoes, Despacho despacho)
    : m_despacho(std::move(despacho)) {
    setObjectName(nomeJanela);
    // The chooser deletes itself after closing, so it must be created with new, and a plain
    // pointer to it must not be used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    // Its own caption: gTituloConsulta is whatever the last look-up left there.
    setWindowTitle(kTituloImportChooser);
    auto* layout = new QVBoxLayout(this);
    m_descricao = new QLabel(this);
    m_descricao->setObjectName(QStringLiteral("txtDescriçãoPgm"));
    m_descricao->hide();
    for (const Botao& b : botoes) {
        auto* botao = new QPushButton(b.legenda, this);
        botao->setObjectName(b.nome);
        layout->addWidget(botao);
        // Copied for the lambda: b refers to an element of the caller's list, which may be gone
        // when the click comes.
        const QString nome = b.nome;
        connect(botao, &QPushButton::clicked, this, [this, nome] { aciona(nome); });
    }
}

QString ImportChooser::descricaoPgm() const { return m_descricao->text(); }

void ImportChooser::abrePara(QWidget* opener) {
    m_opener = opener;
    // The hidden label is also the key: aciona passes its text to m_despacho as the opener's
    // window name.
    m_descricao->setText(opener ? opener->objectName() : QString());
    if (opener) {
        // Beside the control that opened it, found before disabling takes the focus away.
        QWidget* foco = opener->focusWidget();
        QWidget* junto = foco ? foco : opener;
        move(junto->mapToGlobal(QPoint(junto->width(), 0)));
        WindowHost::setEntryEnabled(opener, false);
    }
    WindowHost::showChild(this);
}

void ImportChooser::reabilitaOpener() {
    // Set first, so the closeEvent that follows from volta does not enable the opener a second
    // time.
    m_encerrado = true;
    // Out of sight before the opener is enabled: it takes the front from a chooser no longer
    // there; the focus let go first, or hiding would pass it to a field of another window.
    if (QWidget* foco = focusWidget(); foco && foco->hasFocus()) foco->clearFocus();
    hide();
    if (m_opener) WindowHost::setEntryEnabled(m_opener, true);
}

void ImportChooser::volta() {
    reabilitaOpener();
    close();
}

void ImportChooser::aciona(const QString& botao) {
    // Handled before the dispatch, so m_despacho is not asked about the back button.
    if (botao == QLatin1String("cmdFim")) {
        volta();
        return;
    }
    const AcaoImportacao acao = m_despacho(descricaoPgm(), botao);
    if (!acao.abreJanela()) {
        DialogService::instance().message(this, acao.mensagem.isEmpty() ? kMsgSemImportador : acao.mensagem,
                                          MsgIcon::None);
        volta();
        return;
    }
    // Tested before the map is indexed: operator[] would insert an empty factory for an unknown
    // name, and calling that throws std::bad_function_call.
    if (!isImportWindowRegistered(acao.janela)) {
        DialogService::instance().message(this, mensagemImportadorIndisponivel(acao.janela), MsgIcon::None);
        volta();
        return;
    }
    QWidget* janela = fabricas()[acao.janela](m_opener);
    // A factory may answer null; the chooser then returns to the opener without a message.
    if (!janela) {
        volta();
        return;
    }
    if (janela->objectName().isEmpty()) janela->setObjectName(acao.janela);
    if (!acao.tituloCP.isEmpty() && m_opener) {
        const auto* tipo = m_opener->findChild<QLabel*>(QStringLiteral("lblTipo"));
        // Only the text "CR" selects tituloCR; another text or an opener without lblTipo gets
        // tituloCP. With an empty tituloCP this block is skipped, even if tituloCR is filled.
        const bool cr = tipo && tipo->text().trimmed() == QLatin1String("CR");
        janela->setWindowTitle(CaptionJanela(cr ? acao.tituloCR : acao.tituloCP));
    }
    // The opener stays disabled while the import runs; whichever way the import window goes,
    // the opener comes back.
    janela->setAttribute(Qt::WA_DeleteOnClose);
    // The lambda holds its own guarded pointer and not this, because the chooser is deleted before
    // the import window closes. If the opener has gone by then, the pointer is null and nothing is
    // enabled.
    QPointer<QWidget> opener = m_opener;
    connect(janela, &QObject::destroyed, [opener] {
        if (opener) WindowHost::setEntryEnabled(opener, true);
    });
    // Set before close(), or closeEvent would enable the opener while the import window is still
    // open.
    m_encerrado = true;
    WindowHost::showChild(janela);
    close();
}

void ImportChooser::closeEvent(QCloseEvent* event) {
    // Reached unsettled when the chooser is closed directly, for example by its close box; volta
    // and a started import have set the flag before they call close().
    if (!m_encerrado) reabilitaOpener();
    QWidget::closeEvent(event);
}

void ImportChooser::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        volta();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace vexqz
