#include "in86/auxiliary/frmTabQZTpd.h"

#include <QPushButton>

#include "common/Texto.h"
#include "in86/auxiliary/GeradoresAuxiliares.h"
#include "in86/auxiliary/RegistroAuxiliar.h"
#include "platform/DialogService.h"
#include "sped/registers/participants/DataAtualizacao.h"

namespace vexqz {

using namespace Qt::StringLiterals;
using namespace in86;

RegisterWindow::Config frmTabQZTpd::especificacao() {
    Config s;
    s.windowName = u"frmTabQZTpd"_s;
    s.title = u"Cadastro de Proventos/Descontos"_s;
    s.helpCode = u"1213"_s;
    s.table = u"QZProvDesc"_s;
    s.scopeColumns = escopoEmpresaColunas();
    s.scopeValues = escopoEmpresaValores();
    s.keyColumn = u"PROVDESC"_s;
    s.keyWidth = 3;
    s.keyLabel = u"Código do Provento/Desconto"_s;
    s.keyControlName = u"txtCódigoTpd"_s;
    s.keyHint = u"Informe o Código do Provento/Desconto."_s;
    s.blankKeyMessage = u"Código inválido, não pode ser brancos"_s;
    s.deleteRefusedMessage = u"Provento/Desconto não pode ser excluido, há registros associados a ele."_s;
    s.hintIncluir = u"Incluir um novo Provento/Desconto no cadastro"_s;
    s.hintAlterar = u"Alterar os dados de um Provento/Desconto no cadastro"_s;
    s.hintExcluir = u"Excluir os dados de um Provento/Desconto do cadastro"_s;
    s.gridHint = u"Selecione o registro para alteração, a coluna para ordenação. F2-Copia seleção"_s;
    s.previousCaption = u"&Anterior"_s;
    s.references = {{u"QZFolPagam"_s, u"PROVDESC"_s, true}};
    s.columns = {colunaCodigo(u"Código Provento/Desconto"_s), colunaTexto(u"Descrição"_s), colunaDataAtualizacao(3),
                 colunaOculta()};
    s.stretchColumns = {1};
    s.gridSql = u"SELECT PROVDESC, DESCRICAO, DATAATUALIZACAO, DATAATUALIZACAO FROM QZProvDesc WHERE CODIGOEMP = ? "
                "ORDER BY PROVDESC"_s;

    Field data = campoDataAtualizacao(1);
    Field desc = campoTexto(u"txtDescTpd"_s, u"Descrição"_s, 45, u"Informe a Descrição do Provento/Desconto."_s, 2, 0, 3);
    desc.freeText = true;
    desc.pad = Pad::Blank;
    desc.next = u"@botao"_s;
    desc.validator = [](QString& v) {
        return v.trimmed().isEmpty() ? u"Descrição do Provento/Desconto não pode ser brancos"_s : QString();
    };
    s.fields = {data, desc};
    return s;
}

frmTabQZTpd::frmTabQZTpd(QWidget* parent) : CodeTableWindow(especificacao(), parent) {
    QPushButton* imp = novoBotao(u"cmdImportar"_s, u"I&mportação"_s);
    QPushButton* ger = novoBotao(u"cmdExportação"_s, u"&Gera Arquivo"_s);
    adicionaImportacaoGeracao(this, imp, ger, [] { return new JanelaGeradorIN86(ConfigProventosDescontos()); });
}

bool frmTabQZTpd::validacaoPreGravacao() {
    setValor(u"txtDescTpd"_s, TiraApostrofo(valor(u"txtDescTpd"_s)).leftJustified(45, u' ', true));
    if (!validaEmModo(u"txtCódigo"_s) || !validaEmModo(u"txtDataAtual"_s)) return false;
    if (valor(u"txtDescTpd"_s).trimmed().isEmpty()) {
        DialogService::instance().message(this, u"Descrição inválida, não pode estar em branco"_s, MsgIcon::Warning);
        controle(u"txtDescTpd"_s)->setFocus();
        return false;
    }
    return true;
}

void frmTabQZTpd::carregaRegistro(const QSqlRecord& r) {
    setValor(u"txtCódigo"_s, r.value(u"PROVDESC"_s).toString());
    setValor(u"txtDataAtual"_s, dataAtualizacaoMostrada(r.value(u"DATAATUALIZACAO"_s).toString()));
    setValor(u"txtDescTpd"_s, fields::rightTrimmed(r.value(u"DESCRICAO"_s).toString()));
}

void frmTabQZTpd::chaveValidada(bool existe) {
    if (!existe && !modoValidacao()) setValor(u"txtDataAtual"_s, hojeDDMMAAAA());
}

QList<QPair<QString, QVariant>> frmTabQZTpd::valoresGravacao() {
    return {{u"DATAATUALIZACAO"_s, dataGravada(valor(u"txtDataAtual"_s))},
            {u"DESCRICAO"_s, valor(u"txtDescTpd"_s).leftJustified(45, u' ', true)}};
}

}  // namespace vexqz
