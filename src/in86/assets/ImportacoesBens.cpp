/*
 * Offers two ways to bring in assets: a window that runs ImportaBensHost for a typed year, and a
 * text import window set up from LayoutImportacaoBens. In the first, the import button is enabled
 * only by a year accepted with Enter and is disabled again whenever the year field takes the
 * focus, after a clear and after a run.
 */
#include "in86/assets/ImportacoesBens.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "common/Dates.h"
#include "common/Texto.h"
#include "common/ErrorReport.h"
#include "in86/assets/ArquivosBens.h"
#include "in86/assets/ImportacaoBensHost.h"
#include "in86/assets/ParametrosImportacao.h"
#include "in86/auxiliary/ImportacoesAuxiliares.h"
#include "platform/Database.h"
#include "platform/DialogService.h"
#include "platform/MaskedEdit.h"

namespace vexqz {

using namespace Qt::StringLiterals;
using in86::ImportaBensHost, in86::JanelaImportacaoTexto, in86::LayoutImportacaoBens,
    in86::ParametroAno, in86::ValidaAnoCalendario;

frmMovQZPATBIer::frmMovQZPATBIer(QWidget* parent)
    : ImportWindow(u"frmMovQZPATBIer"_s, u"Importação de Bens no Ano Calendário do Sistema"_s, parent) {
    m_ano = novoCampoMascara(u"txtAno"_s, u"Ano Calendário"_s, u"####"_s, u' ', u"Informe o Ano."_s);
    m_lista = occurrenceList(this, layoutCampos(), 8);
    novoBotao(u"cmdIncluir"_s, u"&Importar"_s, u"Importa Bens no Ano Calendário do Sistema conforme parâmetros informados"_s);
    novoBotao(u"cmdLimpar"_s, u"&Limpar"_s);
    novoBotao(u"cmdFim"_s, u"&Fim"_s, u"Terminar a execução do programa"_s);
    // "&Importar" waits for a year accepted by Enter, which then leads to it.
    enterValida(u"txtAno"_s, [this] {
        // The result is used twice: it enables or disables the button, and it tells the frame
        // whether Enter may lead on to it.
        const bool ok = validaAno();
        botao(u"cmdIncluir"_s)->setEnabled(ok);
        return ok;
    });
    enterLeva(u"txtAno"_s, u"cmdIncluir"_s);
    connect(botao(u"cmdIncluir"_s), &QPushButton::clicked, this, [this] { importar(); });
    connect(botao(u"cmdLimpar"_s), &QPushButton::clicked, this, [this] {
        botao(u"cmdIncluir"_s)->setEnabled(false);
        m_ano->setTypedText({});
        m_lista->clear();
        campo(u"txtAno"_s)->setFocus();
    });
    connect(botao(u"cmdFim"_s), &QPushButton::clicked, this, [this] { close(); });
    botao(u"cmdIncluir"_s)->setEnabled(false);
    setMinimumWidth(520);
}

bool frmMovQZPATBIer::eventFilter(QObject* watched, QEvent* event) {
    // A year being edited is not yet accepted: "&Importar" waits for its Enter again.
    if (event->type() == QEvent::FocusIn && watched == campo(u"txtAno"_s)) botao(u"cmdIncluir"_s)->setEnabled(false);
    return ImportWindow::eventFilter(watched, event);
}

// On refusal the window is brought back to the front after the message and the year keeps the
// focus. On success the text that went through the check is written back, so the field shows the
// year as accepted.
bool frmMovQZPATBIer::validaAno() {
    QString a = m_ano->typedText();
    const QString msg = ValidaAnoCalendario(a, DataServidor().date().year());
    if (!msg.isEmpty()) {
        DialogService::instance().message(this, msg, MsgIcon::Warning);
        activateWindow();
        m_ano->setFocus();
        return false;
    }
    m_ano->setTypedText(a);
    return true;
}

void frmMovQZPATBIer::importar() {
    // Checked once more at the click, so the number read below comes from an accepted text.
    if (!validaAno()) return;
    const int ano = m_ano->typedText().toInt();
    executa({u"cmdIncluir"_s}, [&] {
        try {
            // The import runs while the arguments are being evaluated, before reportHostRun is
            // entered: if it throws, no run report is made and the handler below takes over.
            reportHostRun(this, m_lista, u"Bens de "_s + QString::number(ano), ImportaBensHost(ano),
                          u"Não existem Bens a importar no Ano Calendário informado"_s);
        } catch (const DatabaseError& e) {
            reportDatabaseError(this, e, kErrorsGoOn);
        }
    });
    // Another run waits for the year to be accepted again.
    botao(u"cmdIncluir"_s)->setEnabled(false);
    // Focus returns to the year on success and on a database error alike, ready for another run.
    campo(u"txtAno"_s)->setFocus();
}

// The text layout carries no calendar year, so ParametroAno adds it to the window. The window is
// made without a parent here and handed to the caller.
QWidget* novoFrmMovQZPATBItx() {
    auto* j = new JanelaImportacaoTexto(u"frmMovQZPATBItx"_s, u"Importação de Bens de Arquivo Texto"_s,
                                        LayoutImportacaoBens());
    ParametroAno(j);
    return j;
}

}  // namespace vexqz
