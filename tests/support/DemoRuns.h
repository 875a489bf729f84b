#pragma once
// The runs of the README's demo section as a first-day user makes them on the demo database
// (November 2026, company 01), for the tests that run them: each makes the first `feitas` of
// the README's choices, in the README's order, and answers its outcome: empty when it wrote its
// files or rows, else the message it stopped at.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>
#include <QString>
#include <memory>

#include "in86/manad/frmMovQZMANAD.h"
#include "platform/DialogService.h"
#include "platform/MaskedEdit.h"
#include "reinf/events/frmMovQZRen.h"
#include "shell/WindowRegistry.h"
#include "sped/generator/ConfereArquivoSped.h"
#include "sped/generator/LayoutSped.h"
#include "sped/generator/frmMovQZSpc.h"
#include "sped/registers/servicenotes/frmMovQZSNfsIer.h"

namespace vexqz::test::demo {

// Every choice the README names for a run.
constexpr int kTodas = 99;

inline QByteArray le(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
inline void digita(QLineEdit* campo, const QString& texto) {
    if (auto* m = qobject_cast<MaskedEdit*>(campo)) m->setTypedText(texto);
    else campo->setText(texto);
}

// The EFD writer of the menu entry `menu`, writing into the folder `pasta`.
// runButton, when given, learns whether "&Gera Arquivo" is on after the run.
inline QString efd(ScriptedDialogService& dialogos, const QString& pasta, const QString& menu, int feitas,
                   bool* runButton = nullptr) {
    std::unique_ptr<QWidget> aberta(WindowRegistry::instance().create(menu));
    auto* w = qobject_cast<frmMovQZSpc*>(aberta.get());
    if (!w) return QStringLiteral("<no window>");
    const QString caminho = QDir(pasta).filePath(menu + QStringLiteral(".txt"));
    w->txtInicial->setTypedText(QStringLiteral("01112026"));
    w->txtFinal->setTypedText(QStringLiteral("30112026"));
    dialogos.files << caminho;
    w->escolheArquivo();
    if (feitas > 0) w->txtCodigoEmpresaInicial->setText(QStringLiteral("CONTAB01"));
    if (feitas > 1) w->OptTipoIncTrib.at(0)->click();
    if (feitas > 2) w->OptTipoNaoAcum.at(0)->click();
    if (feitas > 3) w->OptTipoApuracao.at(2)->click();
    const bool gerou = w->geraArquivo();
    if (runButton) *runButton = w->cmdIncluir->isEnabled();
    if (!gerou) return dialogos.lastMessage();
    const QByteArray bytes = le(caminho);
    const LayoutSped& leiaute =
        menu == QLatin1String("mnuMovQZSpc202504") ? LayoutSped::aPartir202504() : LayoutSped::ate202503();
    const QStringList faltas = ConfereArquivoSped(bytes, leiaute);
    if (!faltas.isEmpty()) return faltas.join(QLatin1Char('\n'));
    // The month's goods notes, service notes and transport documents are in the file.
    for (const char* r : {"\n|C100|", "\n|A100|", "\n|D100|"})
        if (!bytes.contains(r)) return QStringLiteral("<no %1>").arg(QLatin1String(r).mid(1));
    return {};
}

inline QString eventosReinf(ScriptedDialogService& dialogos, const QString& pasta, int feitas) {
    std::unique_ptr<QWidget> aberta(WindowRegistry::instance().create(QStringLiteral("mnuMovQZRen")));
    auto* w = qobject_cast<frmMovQZRen*>(aberta.get());
    if (!w) return QStringLiteral("<no window>");
    QDir eventos(QDir(pasta).filePath(QStringLiteral("reinf")));
    eventos.mkpath(QStringLiteral("."));
    w->txtInicial->setTypedText(QStringLiteral("01112026"));
    w->txtFinal->setTypedText(QStringLiteral("30112026"));
    dialogos.files << eventos.filePath(QStringLiteral("REINF.xml"));
    w->escolheArquivo();
    if (feitas > 0)
        w->txtClassTrib->setCurrentIndex(w->txtClassTrib->findText(QStringLiteral("99-"), Qt::MatchStartsWith));
    if (feitas > 1) {
        w->txtTipoEmpresaInicial->setEditText(QStringLiteral("O"));
        w->txtCodigoEmpresaInicial->setText(QStringLiteral("901"));
        w->txtTipoEmpresaSInicial->setEditText(QStringLiteral("O"));
        w->txtCodigoEmpresaSInicial->setText(QStringLiteral("902"));
        for (QCheckBox* c : {w->Chk01, w->Chk02, w->Chk06}) c->setChecked(true);
    }
    if (!w->geraArquivo()) return dialogos.lastMessage();
    QStringList gerados;
    for (const QString& a : w->arquivosGerados()) gerados << QFileInfo(a).fileName().mid(5, 4);
    gerados.removeDuplicates();
    gerados.sort();
    const QStringList esperados{QStringLiteral("1000"), QStringLiteral("1070"), QStringLiteral("2010"),
                                QStringLiteral("2020"), QStringLiteral("2060"), QStringLiteral("2099")};
    return gerados == esperados ? QString() : gerados.join(QLatin1Char(' '));
}

// The service notes' import window with the README's first `feitas` choices made.
inline void preparaImportacaoServicos(frmMovQZSNfsIer& w, int feitas) {
    w.txtUnidade->setText(QStringLiteral("0001"));  // the first unit, as the window proposes it
    w.txtInicial->setTypedText(QStringLiteral("01112026"));
    w.txtFinal->setTypedText(QStringLiteral("30112026"));
    if (feitas > 0) {
        for (auto* s : {&w.propria, &w.pagamentos}) {
            s->percBC->setText(QStringLiteral("100"));
            s->percPis->setText(QStringLiteral("1,65"));
            s->percCofins->setText(QStringLiteral("7,60"));
        }
        w.propria.servico->setText(QStringLiteral("SERV0001"));
        w.propria.stPis->setText(QStringLiteral("01"));
        w.propria.stCofins->setText(QStringLiteral("01"));
        w.pagamentos.servico->setText(QStringLiteral("SERV0002"));
        w.pagamentos.stPis->setText(QStringLiteral("50"));
        w.pagamentos.stCofins->setText(QStringLiteral("50"));
        w.pagamentos.codBcCred->setText(QStringLiteral("03"));
    }
}

// The service notes' import from the host's tables, run by w (a window of its own when none).
inline QString importacaoServicos(ScriptedDialogService& dialogos, int feitas, frmMovQZSNfsIer* janela = nullptr) {
    std::unique_ptr<frmMovQZSNfsIer> propria;
    if (!janela) {
        propria = std::make_unique<frmMovQZSNfsIer>();
        janela = propria.get();
    }
    frmMovQZSNfsIer& w = *janela;
    preparaImportacaoServicos(w, feitas);
    const ResultadoImportacaoServicos r = w.importa();
    if (r.interrompida) return dialogos.lastMessage();
    // Every kind finds its host documents of the month.
    for (int n : r.notas)
        if (n == 0)
            return QStringLiteral("<a kind without notes: %1>").arg(dialogos.messages().join(QLatin1Char('|')));
    return r.falhas == 0 && r.semParticipante.isEmpty() ? QString() : r.naoGravadas.join(QLatin1Char('|'));
}

// runButton, when given, learns whether "&Gera Arquivo" is on after the run.
inline QString manad(ScriptedDialogService& dialogos, const QString& pasta, int feitas, bool* runButton = nullptr) {
    std::unique_ptr<QWidget> aberta(WindowRegistry::instance().create(QStringLiteral("mnuMovQZMANAD")));
    auto* w = qobject_cast<frmMovQZMANAD*>(aberta.get());
    if (!w) return QStringLiteral("<no window>");
    const QString caminho = QDir(pasta).filePath(QStringLiteral("MANAD.TXT"));
    digita(w->campo(QStringLiteral("txtInicial")), QStringLiteral("01112026"));
    digita(w->campo(QStringLiteral("txtFinal")), QStringLiteral("30112026"));
    dialogos.files << caminho;
    w->escolheArquivo();
    if (feitas > 0) {
        digita(w->campo(QStringLiteral("txtCEI")), QStringLiteral("0"));
        digita(w->campo(QStringLiteral("txtNIT")), QStringLiteral("0"));
        w->escolheFinalidade(0);
        w->escolheCentralizacao(0);
        digita(w->campo(QStringLiteral("txtCódigoEmpresaInicial")), QStringLiteral("00000000000005"));
        digita(w->campo(QStringLiteral("txtInicialCont")), QStringLiteral("01012026"));
        digita(w->campo(QStringLiteral("txtCódigoEmpresaSInicial")), QStringLiteral("00000000000006"));
        digita(w->campo(QStringLiteral("txtInicialTec")), QStringLiteral("01012026"));
    }
    w->gera();
    if (runButton) *runButton = w->botao(QStringLiteral("cmdIncluir"))->isEnabled();
    if (w->status()->text() != QLatin1String("Processamento Efetuado.")) return dialogos.lastMessage();
    return le(caminho).contains("\nI200|") ? QString() : QStringLiteral("<no entries>");
}

}  // namespace vexqz::test::demo
