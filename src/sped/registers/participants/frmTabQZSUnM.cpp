/*
 * Configures a code-table window for units of measure and adds an import window reached from it.
 * The register supplies its behaviour as data: especificacao builds the Config that the
 * constructor passes to CodeTableWindow, and the class itself adds the import button and the check
 * before a write. The import window collects one option, passes it to ImportaUnidadesMedida and
 * reports when there was nothing to import.
 */
#include "sped/registers/participants/frmTabQZSUnM.h"

#include <QCheckBox>
#include <QPushButton>

#include "platform/DialogService.h"
#include "sped/registers/participants/ImportacoesCadastro.h"

namespace vexqz {

RegisterWindow::Config frmTabQZSUnM::especificacao() {
    Config s;
    s.windowName = QStringLiteral("frmTabQZSUnM");
    s.title = QStringLiteral("Cadastro de Unidades de Medida");
    s.helpCode = QStringLiteral("1222");
    s.table = QStringLiteral("QZSUnidMedida");
    s.keyColumn = QStringLiteral("UNIDMEDIDA");
    s.keyWidth = 6;
    s.keyLabel = QStringLiteral("Unidade de Medida");
    s.keyControlName = QStringLiteral("txtCódigoDoc");
    s.keyHint = QStringLiteral("Informe o Código da Unidade de Medida.");
    // The shared description field is taken as a base; its name and validator are then replaced
    // before it goes into s.fields, which receives a copy, so later edits to d would have no
    // effect.
    Field d = descricao(80, QStringLiteral("Informe a Descrição da Unidade de Medida."));
    d.name = QStringLiteral("txtDescDoc");
    // Enter refuses only an empty field; blanks alone are caught by the validation pass.
    d.validator = [](QString& v) {
        return v.isEmpty() ? QStringLiteral("Descrição da Unidade de Medida não pode ser brancos") : QString();
    };
    s.fields = {d};
    s.hintIncluir = QStringLiteral("Incluir uma nova Unidade de Medida no cadastro");
    s.hintAlterar = QStringLiteral("Alterar os dados de uma Unidade de Medida no cadastro");
    s.hintExcluir = QStringLiteral("Excluir uma Unidade de Medida no cadastro");
    s.blankKeyMessage = QStringLiteral("Código inválido, não pode ser brancos");
    s.deleteRefusedMessage = QStringLiteral("Unidade de Medida não pode ser excluida, há registros associados.");
    s.keyLookupTitle = QStringLiteral("Selecione uma Unidade de Medida");
    s.keyLookupSql = QStringLiteral("SELECT UnidMedida as Codigo, DESCRICAO as Nome FROM QZSUNIDMEDIDA ORDER BY 1 ");
    s.columns = {colunaCodigo(QStringLiteral("Unid. Medida")), colunaTexto(QStringLiteral("Descrição"))};
    s.gridSql = QStringLiteral("SELECT UNIDMEDIDA, DESCRICAO FROM QZSUnidMedida ORDER BY UNIDMEDIDA");
    // The index counts from zero, so 1 is the description. The order of s.columns and of the
    // SELECT in s.gridSql must stay the same for this to hold.
    s.stretchColumns = {1};
    // Items and goods-note lines of every company.
    s.references = {{QStringLiteral("QZSCadastroItem"), QStringLiteral("UnidMedidaInv"), false},
                    {QStringLiteral("QZSFisNFPrIt"), QStringLiteral("UnidMedida"), false}};
    s.previousCaption = QStringLiteral("&Anterior");
    return s;
}

frmTabQZSUnM::frmTabQZSUnM(QWidget* parent) : CodeTableWindow(especificacao(), parent) {
    QPushButton* imp = novoBotao(QStringLiteral("cmdImportar"), QStringLiteral("I&mportação"));
    connect(imp, &QPushButton::clicked, this, [this] { importa(); });
}

// Returning false refuses the write. A description of three spaces passes the field's own
// validator, since it is not empty, but is refused here after trimming.
bool frmTabQZSUnM::validacaoPreGravacao() {
    // The description first, then the key.
    if (valor(QStringLiteral("txtDescDoc")).trimmed().isEmpty()) {
        DialogService::instance().message(this, QStringLiteral("Descrição inválida, não pode estar em branco"),
                                          MsgIcon::Warning);
        controle(QStringLiteral("txtDescDoc"))->setFocus();
        return false;
    }
    // Reached only with a usable description; the result of the key validation then decides
    // whether the write goes on.
    preparaGravacao();
    return validaEmModo(QStringLiteral("txtCódigo"));
}

// The import window is created without a parent, and abrePara receives this register as the window
// it is opened for.
QWidget* frmTabQZSUnM::importa() { return ImportWindow::abrePara(this, new frmTabQZSUnMI); }

// ---------------------------------------------------------------- import

frmTabQZSUnMI::frmTabQZSUnMI(QWidget* parent)
    : ImportWindow(QStringLiteral("frmTabQZSUnMI"), QStringLiteral("Importação de Unidades de Medida do Sistema"),
                       parent) {
    novoBotao(QStringLiteral("cmdIncluir"), QStringLiteral("&Importar"),
              QStringLiteral("Importação de Unidades de Medida do Sistema"));
    novoBotao(QStringLiteral("cmdLimpar"), QStringLiteral("&Limpar"));
    novoBotao(QStringLiteral("cmdFim"), QStringLiteral("&Fim"), QStringLiteral("Terminar a execução do programa"));
    novaCaixa(QStringLiteral("chkNovos"), QStringLiteral("Importar só registro novos"));
    connect(botao(QStringLiteral("cmdIncluir")), &QPushButton::clicked, this, [this] { importar(); });
    connect(botao(QStringLiteral("cmdLimpar")), &QPushButton::clicked, this, [this] { limpar(); });
    connect(botao(QStringLiteral("cmdFim")), &QPushButton::clicked, this, [this] { close(); });
}

void frmTabQZSUnMI::importar() {
    executa({QStringLiteral("cmdIncluir")}, [this] {
        // The checkbox is read when the run starts, so ticking it later does not affect that run.
        const ResultadoImportacao r = ImportaUnidadesMedida(caixa(QStringLiteral("chkNovos"))->isChecked());
        // Zero rows read is not enough for this message: a run that failed or was interrupted
        // before its first row also has lidos at 0, and must not be reported as having nothing to
        // import.
        if (r.lidos == 0 && r.falhas.isEmpty() && !r.interrompida)
            DialogService::instance().message(this, QStringLiteral("Não existem registros a importar"), MsgIcon::None);
    });
    botao(QStringLiteral("cmdIncluir"))->setFocus();
}

void frmTabQZSUnMI::limpar() {
    // Unticked is the cleared state, so an import started after this passes false.
    caixa(QStringLiteral("chkNovos"))->setChecked(false);
    botao(QStringLiteral("cmdIncluir"))->setFocus();
}

}  // namespace vexqz
