// The hint of "&Limpar" over every register window: the windows that give it one show
// "Cancelar a operação em andamento" when the button takes the focus; every other one leaves
// the hint line as it was. The table walks the menu's windows and the register sub-windows
// they open, so a window added later is held to the same rule. And the windows whose button
// row has "&Excluir" before "&Alterar", on screen and in the tab order.
#include <QFocusEvent>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QtTest>
#include <functional>
#include <memory>

#include "admin/frmTabModDataF.h"
#include "admin/frmTabPContabil.h"
#include "admin/frmTabPTributo.h"
#include "admin/frmTabPerApl.h"
#include "admin/frmTabPerEmp.h"
#include "admin/frmTabTitular.h"
#include "common/Session.h"
#include "frame/RegisterWindow.h"
#include "platform/DialogService.h"
#include "shell/WindowRegistry.h"
#include "sped/registers/cprb/frmMovQZSCPDetD.h"
#include "sped/registers/cprb/frmMovQZSCPDetP.h"
#include "sped/registers/cprb/frmMovQZSCPRegCD.h"
#include "sped/registers/assets/frmMovQZSOutAtv.h"
#include "sped/registers/documents/JanelaImpostoDocumento.h"
#include "sped/registers/documents/JanelaProcessoDocumento.h"
#include "sped/registers/goodsnotes/frmMovQZSNfpIt.h"
#include "sped/registers/servicenotes/frmMovQZSNfsPr.h"
#include "support/TestDb.h"
#include "support/TestMain.h"

namespace vexqz {
void registerAllWindows();
}

namespace in_tst_register_hints {
using namespace vexqz;

namespace {

using Fabrica = std::function<QWidget*()>;

cprb::ContribuicaoAberta contribuicao() {
    cprb::ChaveContribuicao k;
    k.unidade = QStringLiteral("0001    ");
    return {k, QString(), QStringLiteral("01102026"), QStringLiteral("31102026"), QString(), QStringLiteral("1,5000"),
            QString()};
}

// The windows opened from another window rather than from the menu.
const QList<QPair<QString, Fabrica>>& subJanelas() {
    static const QList<QPair<QString, Fabrica>> s{
        {QStringLiteral("frmTabPContabil"), [] { return new frmTabPContabil(nullptr); }},
        {QStringLiteral("frmTabPTributo"), [] { return new frmTabPTributo(nullptr); }},
        {QStringLiteral("frmTabTitular"), [] { return new frmTabTitular(nullptr); }},
        {QStringLiteral("frmTabModDataF"), [] { return new frmTabModDataF(nullptr); }},
        {QStringLiteral("frmTabPerEmp"), [] { return new frmTabPerEmp; }},
        {QStringLiteral("frmTabPerApl"), [] { return new frmTabPerApl; }},
        {QStringLiteral("frmMovQZSCPDetD"), [] { return new frmMovQZSCPDetD(contribuicao()); }},
        {QStringLiteral("frmMovQZSCPDetP"), [] { return new frmMovQZSCPDetP(contribuicao()); }},
        {QStringLiteral("frmMovQZSCPRegCD"),
         [] { return new frmMovQZSCPRegCD(QStringLiteral("0001"), QStringLiteral("UNIDADE 1"), QStringLiteral("102026")); }},
    };
    return s;
}

// The register windows whose "&Limpar" gives the usual hint: the frames of the company,
// user, geographic and SPED code-table registers and the members that keep it.
const QSet<QString>& comDica() {
    static const QSet<QString> s{
        // companies, units and users
        QStringLiteral("frmTabCTBEmp"), QStringLiteral("frmTabUni"), QStringLiteral("frmTabPContabil"),
        QStringLiteral("frmTabPTributo"), QStringLiteral("frmTabTitular"), QStringLiteral("frmTabModDataF"),
        QStringLiteral("frmTabMat"), QStringLiteral("frmTabPerEmp"), QStringLiteral("frmTabPerApl"),
        QStringLiteral("frmTabFuncoes"), QStringLiteral("frmTabPer"),
        // geographic and registry codes
        QStringLiteral("frmtabPai"), QStringLiteral("frmTabRegiaoUF"), QStringLiteral("frmTabAux"),
        QStringLiteral("frmTabMunicipio"), QStringLiteral("frmTabQZCep"), QStringLiteral("frmTabQualAssinante"),
        QStringLiteral("frmTabCodRegTrib"),
        // SPED code tables and service codes
        QStringLiteral("frmTabQZSRFSTPis"), QStringLiteral("frmTabQZSRFSTCof"), QStringLiteral("frmTabQZSRFSTIcms"),
        QStringLiteral("frmTabQZSRFSTIpi"), QStringLiteral("frmTabQZSRFEnqIPI"), QStringLiteral("frmTabQZSRFSitDoc"),
        QStringLiteral("frmTabQZSCFOP"), QStringLiteral("frmTabQZSRFBCCred"), QStringLiteral("frmTabQZSRFTipoCred"),
        QStringLiteral("frmTabQZSRFAjCred"), QStringLiteral("frmTabQZSRFTipoCFrete"), QStringLiteral("frmTabQZSRFDetCP"),
        QStringLiteral("frmTabQZSRFAtv"), QStringLiteral("frmTabRef"), QStringLiteral("frmTabQZSPrc"),
        QStringLiteral("frmTabQZSServGrp"), QStringLiteral("frmTabQZSServFed"), QStringLiteral("frmTabQZRServ"),
    };
    return s;
}

const QString kAntes = QStringLiteral("Informe o código.");

// The maintenance buttons of a window in the order a Tab walks them from "&Incluir".
QStringList ordemTab(QWidget* janela) {
    const QSet<QString> manutencao{QStringLiteral("cmdIncluir"), QStringLiteral("cmdExcluir"), QStringLiteral("cmdAlterar")};
    QStringList ordem;
    QWidget* w = janela->findChild<QPushButton*>(QStringLiteral("cmdIncluir"));
    for (int passos = 0; w && ordem.size() < 3 && passos < 500; ++passos, w = w->nextInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) && manutencao.contains(w->objectName())) ordem << w->objectName();
    return ordem;
}
// The same buttons as they stand in their row, left to right.
QStringList ordemNaTela(QWidget* janela) {
    QList<QPushButton*> botoes;
    for (const char* n : {"cmdIncluir", "cmdExcluir", "cmdAlterar"})
        if (auto* b = janela->findChild<QPushButton*>(QString::fromLatin1(n))) botoes << b;
    std::sort(botoes.begin(), botoes.end(), [janela](QPushButton* a, QPushButton* b) {
        return a->mapTo(janela, QPoint()).x() < b->mapTo(janela, QPoint()).x();
    });
    QStringList ordem;
    for (QPushButton* b : botoes) ordem << b->objectName();
    return ordem;
}

}  // namespace

class TstRegisterHints : public QObject {
    Q_OBJECT
    test::TestDb m_db;
    QHash<QString, Fabrica> m_fabricas;

private slots:
    void initTestCase() {
        VEXQZ_OPEN_TEST_DB(m_db, true);
        DialogService::install(new ScriptedDialogService);
        gSessao().gCodigoEmp = QStringLiteral("01");
        registerAllWindows();
    }

    void clearHint_data() {
        QTest::addColumn<QString>("janela");
        QList<QPair<QString, Fabrica>> todas;
        for (const QString& c : WindowRegistry::instance().controls())
            todas << qMakePair(c, Fabrica([c] { return WindowRegistry::instance().create(c); }));
        todas += subJanelas();
        QSet<QString> vistas;
        for (const auto& [nome, fabrica] : std::as_const(todas)) {
            std::unique_ptr<QWidget> w(fabrica());
            auto* r = qobject_cast<RegisterWindow*>(w.get());
            if (!r || vistas.contains(r->objectName())) continue;
            vistas << r->objectName();
            m_fabricas.insert(r->objectName(), fabrica);
            QTest::newRow(qPrintable(r->objectName())) << r->objectName();
        }
        // Every window whose hint is expected was met: a renamed window is not skipped silently.
        for (const QString& n : comDica()) QVERIFY2(vistas.contains(n), qPrintable(n));
    }
    void clearHint() {
        QFETCH(QString, janela);
        std::unique_ptr<QWidget> w(m_fabricas.value(janela)());
        auto* r = qobject_cast<RegisterWindow*>(w.get());
        QVERIFY(r);
        r->comentario()->setText(kAntes);
        QFocusEvent entra(QEvent::FocusIn);
        QApplication::sendEvent(r->botao(QStringLiteral("cmdLimpar")), &entra);
        QCOMPARE(r->comentario()->text(),
                 comDica().contains(janela) ? QStringLiteral("Cancelar a operação em andamento") : kAntes);
    }

    void deleteBeforeChange_data() {
        QTest::addColumn<int>("janela");
        const char* nomes[] = {"goods-note items",       "service-note processes", "energy PIS/Pasep", "energy Cofins",
                               "energy processes",       "fixed-asset operations", "CPRB detail adjustments",
                               "CPRB consolidation adjustments"};
        for (int i = 0; i < 8; ++i) QTest::newRow(nomes[i]) << i;
    }
    void deleteBeforeChange() {
        QFETCH(int, janela);
        const std::function<QWidget*()> fabricas[] = {
            [] { return new frmMovQZSNfpIt; },
            [] { return new frmMovQZSNfsPr; },
            [] { return new docs::JanelaImpostoDocumento(docs::energia(), true); },
            [] { return new docs::JanelaImpostoDocumento(docs::energia(), false); },
            [] { return new docs::JanelaProcessoDocumento(docs::energia()); },
            [] { return new frmMovQZSOutAtv; },
            [] { return new frmMovQZSCPDetD(contribuicao()); },
            [] {
                return new frmMovQZSCPRegCD(QStringLiteral("0001"), QStringLiteral("UNIDADE 1"), QStringLiteral("102026"));
            }};
        std::unique_ptr<QWidget> w(fabricas[janela]());
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        const QStringList esperada{QStringLiteral("cmdIncluir"), QStringLiteral("cmdExcluir"), QStringLiteral("cmdAlterar")};
        QCOMPARE(ordemNaTela(w.get()), esperada);
        QCOMPARE(ordemTab(w.get()), esperada);
    }
};

VEXQZ_TEST_MAIN(TstRegisterHints)

}  // namespace in_tst_register_hints
#include "tst_register_hints.moc"
