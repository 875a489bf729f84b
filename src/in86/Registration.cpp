/*
 * Fills the registries through which the IN86 windows are opened: menu entry to window factory,
 * import name to import factory, and register to the pair of imports its chooser offers.
 * register_in86_windows is the way in; it hands over the choices first, as names, and then the
 * factories that answer to names. Registering builds no window: one comes into being when its
 * factory is called. The sets are joined by text alone, so a name changed in one place has to be
 * changed wherever else it is spelled.
 */
#include "in86/assets/ImportacoesBens.h"
#include "in86/assets/frmMovQZPATBens.h"
#include "in86/auxiliary/ImportacoesAuxiliares.h"
#include "in86/auxiliary/frmTabQZEmp.h"
#include "in86/auxiliary/frmTabQZItm.h"
#include "in86/auxiliary/frmTabQZTpd.h"
#include "in86/payroll/ImportacoesFolha.h"
#include "in86/payroll/frmMovQZFolFEmp.h"
#include "in86/payroll/frmMovQZFolFPag.h"
#include "in86/stock/JanelasEstoque.h"
#include "in86/codes/ImportacoesCodigos.h"
#include "in86/codes/frmTabQZCCt.h"
#include "in86/codes/frmTabQZDoF.h"
#include "in86/codes/frmTabQZNtp.h"
#include "in86/codes/frmTabQZPln.h"
#include "in86/accounting/GeradoresContabeis.h"
#include "in86/accounting/ImportacaoHostContabil.h"
#include "in86/accounting/frmMovQZCTBLanc.h"
#include "in86/accounting/frmMovQZCTBSald.h"
#include "in86/finance/GeradoresTitulos.h"
#include "in86/finance/ImportacaoTitulosHost.h"
#include "in86/finance/frmMovQZFINTitu.h"
#include "in86/foreign_trade/frmMovQZCEX.h"
#include "in86/goods_notes/JanelasNotas.h"
#include "in86/goods_notes/frmMovQZFISNFPItemPC.h"
#include "in86/goods_notes/frmMovQZFISNFPMRe.h"
#include "in86/goods_notes/frmMovQZFISNFPMRs.h"
#include "in86/goods_notes/frmMovQZFISNFTMRe.h"
#include "in86/service_notes/frmMovQZFISNFSMRs.h"
#include "in86/service_notes/frmMovQZFISNFSTMRe.h"
#include "in86/goods_notes/frmMovQZFISNFPItemPCe.h"
#include "in86/goods_notes/frmMovQZFISNFTItemPCe.h"
#include "in86/service_notes/frmMovQZFISNFSItemPC.h"
#include "in86/service_notes/frmMovQZFISNFSTItemPCe.h"
#include "in86/goods_notes/ImportacaoNotasJanelas.h"
#include "in86/manad/frmMovQZMANAD.h"
#include "in86/service_notes/ImportacaoServicosJanelas.h"
#include "in86/service_notes/ArquivosServicos.h"
#include "in86/service_notes/JanelasServicos.h"
#include "shell/WindowRegistry.h"
#include "tools/ImportChooser.h"

namespace vexqz {

// What the register chooser offers each IN86 register: its host import and its text import.
void register_in86_import_choices() {
    // A window name opens that import; "-": no importer exists; "M": the master register imports it.
    struct Linha {
        // Plain C strings let the whole table be constexpr; the loop below turns them into QString
        // as it registers them.
        const char* opener;
        const char* sistema;
        const char* texto;
    };
    // A row reads register, host import, text import. For example, frmTabQZTpd has "-" and
    // frmTabQZTItx: no host importer, but a text one. frmMovQZFISNFSItem has "M" and
    // frmMovQZFISNFSIItx: its host rows come with the master register, while its text file has a
    // window of its own.
    static constexpr Linha kLinhas[] = {
        {"frmTabQZEmp", "frmTabQZEIer", "frmTabQZEItx"},
        {"frmTabQZItm", "frmTabQZIIer", "frmTabQZIItx"},
        {"frmTabQZTpd", "-", "frmTabQZTItx"},
        {"frmTabQZPln", "frmTabQZPIer", "frmTabQZPItx"},
        {"frmTabQZNtp", "frmTabQZNIer", "frmTabQZNItx"},
        {"frmTabQZCCt", "frmTabQZCIer", "frmTabQZCItx"},
        {"frmMovQZFISNFPMestre", "frmMovQZFISNFPMIer", "frmMovQZFISNFPMItx"},
        {"frmMovQZFISNFTMestre", "frmMovQZFISNFTMIer", "frmMovQZFISNFTMItx"},
        {"frmMovQZFISNFPItem", "frmMovQZFISNFPiIer", "frmMovQZFISNFPIItx"},
        {"frmMovQZFISNFTItem", "frmMovQZFISNFTiIer", "frmMovQZFISNFTiItx"},
        {"frmMovQZFISNFPItemPC", "frmMovQZFISNFPiIerPC", "-"},
        {"frmMovQZFISNFPItemPCe", "frmMovQZFISNFPiIerPCe", "-"},
        {"frmMovQZFISNFTItemPCe", "frmMovQZFISNFTiIerPCe", "-"},
        {"frmMovQZFISNFPMRs", "frmMovQZFISNFPMRsIer", "-"},
        {"frmMovQZFISNFPMRe", "frmMovQZFISNFPMReIer", "-"},
        {"frmMovQZFISNFTMRe", "frmMovQZFISNFTMReIer", "-"},
        {"frmMovQZFISNFSMestre", "frmMovQZFISNFSMIer", "frmMovQZFISNFSMItx"},
        {"frmMovQZFISNFSItem", "M", "frmMovQZFISNFSIItx"},
        {"frmMovQZFISNFSItemPC", "M", "-"},
        {"frmMovQZFISNFSMRs", "M", "-"},
        {"frmMovQZFISNFSTMestre", "frmMovQZFISNFSTMIer", "frmMovQZFISNFSTMItx"},
        {"frmMovQZFISNFSTItem", "frmMovQZFISNFSTiIer", "frmMovQZFISNFSTIItx"},
        {"frmMovQZFISNFSTItemPCe", "frmMovQZFISNFSTiIerPCe", "-"},
        {"frmMovQZFISNFSTMRe", "frmMovQZFISNFSTMReIer", "-"},
        {"frmMovQZCTBLanc", "frmMovQZCTBLIer", "frmMovQZCTBLItx"},
        {"frmMovQZCTBSald", "frmMovQZCTBSIer", "frmMovQZCTBSItx"},
        {"frmMovQZFINTitu", "frmMovQZFINTIer", "frmMovQZFINTItx"},
        {"frmMovQZCEXExp", "-", "frmMovQZCEXEtx"},
        {"frmMovQZCEXImp", "-", "frmMovQZCEXItx"},
        {"frmMovQZESTEst", "frmMovQZESTEstIer", "frmMovQZESTEstItx"},
        {"frmMovQZESTInv", "frmMovQZESTInvIer", "frmMovQZESTInvItx"},
        {"frmMovQZESTPro", "frmMovQZESTProIer", "frmMovQZESTProItx"},
        {"frmMovQZPATBens", "frmMovQZPATBIer", "frmMovQZPATBItx"},
        {"frmMovQZFolFEmp", "-", "frmMovQZFolEItx"},
        {"frmMovQZFolFPag", "-", "frmMovQZFolPItx"},
    };
    // Turns one cell into an action. The two markers are compared whole, so anything else, a
    // mistyped marker included, is taken for the name of an import window.
    auto acao = [](const char* celula) {
        const QString c = QLatin1String(celula);
        if (c == QLatin1String("-")) return noImporter();
        if (c == QLatin1String("M")) return masterImports();
        return opensImport(c);
    };
    // To offer imports for another register, add a row to the table; the loop needs a change only
    // where a register wants something beyond the two names, as the titles register does.
    for (const Linha& l : kLinhas) {
        // Both actions are local and not const, because the titles row still changes them before
        // they are registered.
        AcaoImportacao sistema = acao(l.sistema), texto = acao(l.texto);
        // The titles register serves payables and receivables: its imports say which.
        if (QLatin1String(l.opener) == QLatin1String("frmMovQZFINTitu")) {
            // Each import gets two titles, one for payables and one for receivables. On the other
            // rows tituloCP and tituloCR stay as acao returned them.
            sistema.tituloCP = QStringLiteral("Importação de Registro do Contas a Pagar do Sistema");
            sistema.tituloCR = QStringLiteral("Importação de Registro do Contas a Receber do Sistema");
            texto.tituloCP = QStringLiteral("Importação de Registros do Contas a Pagar de Arquivo Texto");
            texto.tituloCR = QStringLiteral("Importação de Registros do Contas a Receber de Arquivo Texto");
        }
        // Called after the titles are set, so that the actions handed over already carry them.
        registerImportChoices(QLatin1String(l.opener), sistema, texto);
    }
}

// Registers the IN86 windows under their menu entries, and their imports with the chooser.
void register_in86_windows() {
    // The choices hold names whose windows are registered further down, so each name in the table
    // must match its registerImportWindow call letter for letter.
    register_in86_import_choices();
    WindowRegistry& r = WindowRegistry::instance();
    // A factory returns a new window without giving it a parent; what becomes of the pointer is up
    // to the caller. The classes are named here, so a window's header must be included above for
    // its line to compile.
    r.add(QStringLiteral("mnuTabQZEmp"), [] { return new frmTabQZEmp; });
    r.add(QStringLiteral("mnuTabQZItm"), [] { return new frmTabQZItm; });
    r.add(QStringLiteral("mnuTabQZTpd"), [] { return new frmTabQZTpd; });
    r.add(QStringLiteral("mnuMovQZCTBLanc"), [] { return new frmMovQZCTBLanc; });
    r.add(QStringLiteral("mnuMovQZCTBSald"), [] { return new frmMovQZCTBSald; });
    // This window has no row in kLinhas, so no import choice is registered for it here.
    r.add(QStringLiteral("mnuMovQZMANAD"), [] { return new frmMovQZMANAD; });
    // Payables and receivables: one window, its register given by the menu entry; the
    // imports take it from the window that opened the chooser.
    r.add(QStringLiteral("mnuMovQZTituCP"), [] { return new frmMovQZFINTitu(QStringLiteral("CP")); });
    // The entry mnuMovQZCP, though its ending looks alike, does not belong to this pair: it opens
    // the fixed assets window further down.
    r.add(QStringLiteral("mnuMovQZTituCR"), [] { return new frmMovQZFINTitu(QStringLiteral("CR")); });
    // qobject_cast gives null when the opener is null or is another kind of window; the register
    // then falls back to "CP", so an import opened from elsewhere works on payables.
    auto registroTitulos = [](QWidget* opener) {
        const auto* t = qobject_cast<frmMovQZFINTitu*>(opener);
        return t ? t->registro() : QStringLiteral("CP");
    };
    // registroTitulos is captured by value, since the factory can run after this function has
    // returned, when a reference to the local lambda would dangle. The register is asked of the
    // opener at each opening, not fixed here.
    registerImportWindow(QStringLiteral("frmMovQZFINTIer"), [registroTitulos](QWidget* opener) -> QWidget* {
        return new frmMovQZFINTIer(registroTitulos(opener));
    });
    // Same route for the text import, except that a function builds the window instead of a
    // constructor called here.
    registerImportWindow(QStringLiteral("frmMovQZFINTItx"), [registroTitulos](QWidget* opener) -> QWidget* {
        return in86::novoFrmMovQZFINTItx(registroTitulos(opener));
    });
    // One class serves both foreign trade registers, told apart by the flag: false for exports,
    // true for imports. The text imports below pass the same flag to their layout, and the two
    // must agree.
    r.add(QStringLiteral("mnuMovQZCEXExp"), [] { return new frmMovQZCEX(false); });
    r.add(QStringLiteral("mnuMovQZCEXImp"), [] { return new frmMovQZCEX(true); });
    // The import name is given twice, to the registry and to the window itself; keep the two
    // equal. The opener is not used, since the register is already settled by the name. The layout
    // is made anew at each opening.
    registerImportWindow(QStringLiteral("frmMovQZCEXEtx"), [](QWidget*) -> QWidget* {
        return new in86::JanelaImportacaoTexto(QStringLiteral("frmMovQZCEXEtx"),
                                               QStringLiteral("Importação de Despachos de Exportação de Arquivo Texto"),
                                               in86::LayoutImportacaoComercioExterior(false));
    });
    // This name differs from the export one by a single letter, E against I, so take care when
    // copying either block.
    registerImportWindow(QStringLiteral("frmMovQZCEXItx"), [](QWidget*) -> QWidget* {
        return new in86::JanelaImportacaoTexto(QStringLiteral("frmMovQZCEXItx"),
                                               QStringLiteral("Importação de Declaração de Importação de Arquivo Texto"),
                                               in86::LayoutImportacaoComercioExterior(true));
    });
    // The flag says which accounting register is imported: false for entries, true for balances.
    // The window takes its object name from it, and those names are the two registered here.
    registerImportWindow(QStringLiteral("frmMovQZCTBLIer"),
                         [](QWidget*) -> QWidget* { return new in86::JanelaImportacaoContabil(false); });
    registerImportWindow(QStringLiteral("frmMovQZCTBSIer"),
                         [](QWidget*) -> QWidget* { return new in86::JanelaImportacaoContabil(true); });
    // The generic text import window does the work; what makes it an import of entries is the
    // layout, which describes a line of 284 characters.
    registerImportWindow(QStringLiteral("frmMovQZCTBLItx"), [](QWidget*) -> QWidget* {
        return new in86::JanelaImportacaoTexto(QStringLiteral("frmMovQZCTBLItx"),
                                               QStringLiteral("Importação de Lançamentos Contábeis de Arquivo Texto"),
                                               in86::LayoutImportacaoLancamentos());
    });
    // Same window with the balances layout, whose line has 106 characters and whose key is the
    // month and the account.
    registerImportWindow(QStringLiteral("frmMovQZCTBSItx"), [](QWidget*) -> QWidget* {
        return new in86::JanelaImportacaoTexto(QStringLiteral("frmMovQZCTBSItx"),
                                               QStringLiteral("Importação de Saldos Contábeis de Arquivo Texto"),
                                               in86::LayoutImportacaoSaldos());
    });
    // The return type is spelled out where the lambda creates a class directly, because it would
    // otherwise be deduced as a pointer to that class instead of QWidget.
    registerImportWindow(QStringLiteral("frmTabQZEIer"), [](QWidget*) -> QWidget* { return new frmTabQZEIer; });
    registerImportWindow(QStringLiteral("frmTabQZIIer"), [](QWidget*) -> QWidget* { return new frmTabQZIIer; });
    registerImportWindow(QStringLiteral("frmTabQZEItx"), [](QWidget*) { return novoFrmTabQZEItx(); });
    registerImportWindow(QStringLiteral("frmTabQZIItx"), [](QWidget*) { return novoFrmTabQZIItx(); });
    // The text import is the single one for frmTabQZTpd, in step with the "-" in its host cell.
    registerImportWindow(QStringLiteral("frmTabQZTItx"), [](QWidget*) { return novoFrmTabQZTItx(); });
    // Fixed assets, employees and payroll.
    r.add(QStringLiteral("mnuMovQZCP"), [] { return new frmMovQZPATBens; });
    // Employees and payroll have text imports but no host ones, as their rows in kLinhas say;
    // fixed assets have both.
    r.add(QStringLiteral("mnuMovQZFolEmp"), [] { return new frmMovQZFolFEmp; });
    r.add(QStringLiteral("mnuMovQZFolPag"), [] { return new frmMovQZFolFPag; });
    registerImportWindow(QStringLiteral("frmMovQZPATBIer"), [](QWidget*) -> QWidget* { return new frmMovQZPATBIer; });
    registerImportWindow(QStringLiteral("frmMovQZPATBItx"), [](QWidget*) { return novoFrmMovQZPATBItx(); });
    registerImportWindow(QStringLiteral("frmMovQZFolEItx"), [](QWidget*) { return novoFrmMovQZFolEItx(); });
    registerImportWindow(QStringLiteral("frmMovQZFolPItx"), [](QWidget*) { return novoFrmMovQZFolPItx(); });
    // Stock movements, inventory and inputs per product.
    r.add(QStringLiteral("mnuMovQZESTEst"), [] { return new frmMovQZESTEst; });
    // Three registers with a host and a text import each: six import names that must match the six
    // cells of the frmMovQZEST rows in kLinhas.
    r.add(QStringLiteral("mnuMovQZESTInv"), [] { return new frmMovQZESTInv; });
    r.add(QStringLiteral("mnuMovQZESTPro"), [] { return new frmMovQZESTPro; });
    registerImportWindow(QStringLiteral("frmMovQZESTEstIer"), [](QWidget*) -> QWidget* { return new frmMovQZESTEstIer; });
    registerImportWindow(QStringLiteral("frmMovQZESTInvIer"), [](QWidget*) -> QWidget* { return new frmMovQZESTInvIer; });
    registerImportWindow(QStringLiteral("frmMovQZESTProIer"), [](QWidget*) -> QWidget* { return new frmMovQZESTProIer; });
    registerImportWindow(QStringLiteral("frmMovQZESTEstItx"), [](QWidget*) { return novoFrmMovQZESTEstItx(); });
    registerImportWindow(QStringLiteral("frmMovQZESTInvItx"), [](QWidget*) { return novoFrmMovQZESTInvItx(); });
    registerImportWindow(QStringLiteral("frmMovQZESTProItx"), [](QWidget*) { return novoFrmMovQZESTProItx(); });
    // Goods notes: own notes and notes issued by third parties, headers and lines.
    r.add(QStringLiteral("mnuMovZQNotaPJM"), [] { return new frmMovQZFISNFPMestre; });
    // The entries of the notes begin with mnuMovZQ, while the entries registered above begin with
    // mnuMovQZ. The spelling is part of the key, so it must not be evened out here alone.
    r.add(QStringLiteral("mnuMovZQNotaPJI"), [] { return new frmMovQZFISNFPItem; });
    r.add(QStringLiteral("mnuMovZQNotaTrM"), [] { return new frmMovQZFISNFTMestre; });
    r.add(QStringLiteral("mnuMovZQNotaTrI"), [] { return new frmMovQZFISNFTItem; });
    // The entries ending in IPC and IPCe open separate windows, ItemPC and ItemPCe. They differ by
    // one letter, and so do their imports in kLinhas.
    r.add(QStringLiteral("mnuMovZQNotaPJIPC"), [] { return new frmMovQZFISNFPItemPC; });
    // Withheld-tax complements of the note headers, goods and services.
    r.add(QStringLiteral("mnuMovZQNotaPJMRs"), [] { return new frmMovQZFISNFPMRs; });
    r.add(QStringLiteral("mnuMovZQNotaPJMRe"), [] { return new frmMovQZFISNFPMRe; });
    r.add(QStringLiteral("mnuMovZQNotaTrMRe"), [] { return new frmMovQZFISNFTMRe; });
    // These two are the service-note windows of the group; the entries around them belong to goods
    // notes.
    r.add(QStringLiteral("mnuMovZQNotaSrMRs"), [] { return new frmMovQZFISNFSMRs; });
    r.add(QStringLiteral("mnuMovZQNotaSrTMRe"), [] { return new frmMovQZFISNFSTMRe; });
    r.add(QStringLiteral("mnuMovZQNotaPJIPCe"), [] { return new frmMovQZFISNFPItemPCe; });
    r.add(QStringLiteral("mnuMovZQNotaTrIPCe"), [] { return new frmMovQZFISNFTItemPCe; });
    // PIS/Cofins complements of service-note lines.
    r.add(QStringLiteral("mnuMovZQNotaSrIPC"), [] { return new frmMovQZFISNFSItemPC; });
    r.add(QStringLiteral("mnuMovZQNotaSrTIPCe"), [] { return new frmMovQZFISNFSTItemPCe; });
    r.add(QStringLiteral("mnuTabQZPln"), [] { return new frmTabQZPln; });
    r.add(QStringLiteral("mnuTabQZNtp"), [] { return new frmTabQZNtp; });
    // frmTabQZDoF gets a menu entry but has no row in kLinhas, so it has no import choice from
    // this table.
    r.add(QStringLiteral("mnuTabQZDoF"), [] { return new frmTabQZDoF; });
    r.add(QStringLiteral("mnuTabQZCCt"), [] { return new frmTabQZCCt; });
    // The registers for plans, Ntp and CCt each have both imports: the host windows are
    // constructed directly, the text ones come from functions.
    registerImportWindow(QStringLiteral("frmTabQZPIer"), [](QWidget*) -> QWidget* { return new frmTabQZPIer; });
    registerImportWindow(QStringLiteral("frmTabQZNIer"), [](QWidget*) -> QWidget* { return new frmTabQZNIer; });
    registerImportWindow(QStringLiteral("frmTabQZCIer"), [](QWidget*) -> QWidget* { return new frmTabQZCIer; });
    registerImportWindow(QStringLiteral("frmTabQZPItx"), [](QWidget*) { return novoFrmTabQZPItx(); });
    registerImportWindow(QStringLiteral("frmTabQZNItx"), [](QWidget*) { return novoFrmTabQZNItx(); });
    registerImportWindow(QStringLiteral("frmTabQZCItx"), [](QWidget*) { return novoFrmTabQZCItx(); });
    // Service notes: own and third parties' headers and lines; the eight IN86 files also by
    // their form names, which the complement registers open.
    r.add(QStringLiteral("mnuMovZQNotaSrM"), [] { return new frmMovQZFISNFSMestre; });
    r.add(QStringLiteral("mnuMovZQNotaSrI"), [] { return new frmMovQZFISNFSItem; });
    r.add(QStringLiteral("mnuMovZQNotaSrTM"), [] { return new frmMovQZFISNFSTMestre; });
    r.add(QStringLiteral("mnuMovZQNotaSrTI"), [] { return new frmMovQZFISNFSTItem; });
    // The list of names drives the loop, so a generator added to it is registered without a change
    // here. The lambda keeps its own copy of the name: the loop variable is gone by the time the
    // factory runs, and NovoGeradorServicos needs the name to choose what to build.
    for (const QString& nome : in86::NomesGeradoresServicos())
        r.add(nome, [nome] { return in86::NovoGeradorServicos(nome); });
    // Goods-note headers and lines: host and text imports.
    registraImportacoesNotas();
    // The note rows of kLinhas name import windows, such as frmMovQZFISNFSMIer, that have no
    // registerImportWindow call in this function; the goods and the service side each register
    // their own imports.
    registraImportacoesServicos();
}

}  // namespace vexqz
