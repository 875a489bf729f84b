#include "in86/auxiliary/frmTabQZItm.h"

#include <QLineEdit>
#include <QPushButton>

#include "common/Texto.h"
#include "in86/auxiliary/GeradoresAuxiliares.h"
#include "in86/auxiliary/RegistroAuxiliar.h"
#include "platform/DialogService.h"
#include "sped/registers/participants/DataAtualizacao.h"
#include "tools/frmBuscaItemIn.h"

namespace vexqz {

using namespace Qt::StringLiterals;
using namespace in86;

RegisterWindow::Config frmTabQZItm::especificacao() {
    Config s;
    s.windowName = u"frmTabQZItm"_s;
    s.title = u"Cadastro de Mercadorias e Serviços"_s;
    s.helpCode = u"1212"_s;
    s.table = u"QZCadastroItem"_s;
    s.scopeColumns = escopoEmpresaColunas();
    s.scopeValues = escopoEmpresaValores();
    s.keyColumn = u"CODIGOITEM"_s;
    s.keyWidth = 20;
    s.keyLabel = u"Código da Mercadoria/Serviço"_s;
    s.keyControlName = u"txtCódigoItem"_s;
    s.keyHint = u"Informe o Código da Mercadoria/Serviço."_s;
    s.blankKeyMessage = u"Código inválido, não pode ser brancos"_s;
    s.deleteRefusedMessage = u"Mercadoria/Serviço não pode ser excluido, há registros associados a ele."_s;
    s.hintIncluir = u"Incluir uma nova Mercadoria/Serviço no cadastro"_s;
    s.hintAlterar = u"Alterar os dados de uma Mercadoria/Serviço no cadastro"_s;
    s.hintExcluir = u"Excluir os dados de uma Mercadoria/Serviço do cadastro"_s;
    s.gridHint = u"Selecione o registro para alteração, a coluna para ordenação. F2-Copia seleção"_s;
    s.previousCaption = u"&Anterior"_s;
    // The service lines of third parties' notes name items too: they are counted with the rest.
    s.references = {{u"QZEstEstoque"_s, u"MERCADORIA"_s, true}, {u"QZEstInv"_s, u"MERCADORIA"_s, true},
                    {u"QZFisNFPJI"_s, u"MERCADORIA"_s, true},   {u"QZFisNFTrI"_s, u"MERCADORIA"_s, true},
                    {u"QZFisNFSrI"_s, u"SERVICO"_s, true},      {u"QZEstProduto"_s, u"PRODUTO"_s, true},
                    {u"QZEstProduto"_s, u"INSUMO"_s, true},     {u"QZFisNFSrTI"_s, u"SERVICO"_s, true}};
    s.columns = {colunaCodigo(u"Código Mercadoria/Serviço"_s), colunaTexto(u"Descrição"_s), colunaDataAtualizacao(3),
                 colunaOculta()};
    s.stretchColumns = {1};
    s.gridSql = u"SELECT CODIGOITEM, DESCRICAO, DATAATUALIZACAO, DATAATUALIZACAO FROM QZCadastroItem WHERE CODIGOEMP = ? "
                "ORDER BY CODIGOITEM"_s;

    Field data = campoDataAtualizacao(1);
    Field desc = campoTexto(u"txtDescItem"_s, u"Descrição"_s, 45, u"Informe a Descrição da Mercadoria/Serviço."_s, 2, 0, 3);
    desc.freeText = true;
    desc.pad = Pad::Blank;
    desc.next = u"@botao"_s;
    desc.validator = [](QString& v) {
        return v.trimmed().isEmpty() ? u"Descrição da Mercadoria/Serviço não pode ser brancos"_s : QString();
    };
    s.fields = {data, desc};
    return s;
}

frmTabQZItm::frmTabQZItm(QWidget* parent) : CodeTableWindow(especificacao(), parent) {
    QPushButton* imp = novoBotao(u"cmdImportar"_s, u"I&mportação"_s);
    QPushButton* ger = novoBotao(u"cmdExportação"_s, u"&Gera Arquivo"_s);
    adicionaImportacaoGeracao(this, imp, ger, [] { return new JanelaGeradorIN86(ConfigItens()); });
}

bool frmTabQZItm::validacaoPreGravacao() {
    setValor(u"txtDescItem"_s, TiraApostrofo(valor(u"txtDescItem"_s)).leftJustified(45, u' ', true));
    if (!validaEmModo(u"txtCódigo"_s) || !validaEmModo(u"txtDataAtual"_s)) return false;
    if (valor(u"txtDescItem"_s).trimmed().isEmpty()) {
        DialogService::instance().message(this, u"Descrição inválida, não pode estar em branco"_s, MsgIcon::Warning);
        controle(u"txtDescItem"_s)->setFocus();
        return false;
    }
    return true;
}

void frmTabQZItm::carregaRegistro(const QSqlRecord& r) {
    setValor(u"txtCódigo"_s, r.value(u"CODIGOITEM"_s).toString());
    setValor(u"txtDataAtual"_s, dataAtualizacaoMostrada(r.value(u"DATAATUALIZACAO"_s).toString()));
    setValor(u"txtDescItem"_s, fields::rightTrimmed(r.value(u"DESCRICAO"_s).toString()));
}

void frmTabQZItm::chaveValidada(bool existe) {
    if (!existe && !modoValidacao()) setValor(u"txtDataAtual"_s, hojeDDMMAAAA());
}

QList<QPair<QString, QVariant>> frmTabQZItm::valoresGravacao() {
    return {{u"DATAATUALIZACAO"_s, dataGravada(valor(u"txtDataAtual"_s))},
            {u"DESCRICAO"_s, valor(u"txtDescItem"_s).leftJustified(45, u' ', true)}};
}

bool frmTabQZItm::consultaF2(const QString& upperName) {
    if (upperName != u"TXTCÓDIGOITEM"_s && upperName != u"TXTCÓDIGO"_s) return false;
    frmBuscaItemIn::consulta(this, campoChave(), u"QZCadastroItem"_s);
    campoChave()->setFocus();
    return true;
}

}  // namespace vexqz
