/*
 * Builds the register, host-import and text-import windows for stock movements, inventory and
 * inputs per product. Each register window describes its key, fields and rules in a configuration
 * handed to conclui; from then on the frame drives it, and the overrides add the item look-up, the
 * zeros of an empty form and the descriptions beside the codes. The host windows check the unit,
 * and two of them a period, before they enable the import button. A run then calls the import,
 * reports to the occurrence list and leaves the button disabled until the fields are accepted
 * again. The text imports differ by name, title and layout.
 */
#include "in86/stock/JanelasEstoque.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>

#include "common/Consultas.h"
#include "common/ErrorReport.h"
#include "common/Dates.h"
#include "common/Session.h"
#include "common/Valor.h"
#include "frame/FormWindow.h"
#include "tools/Consulta.h"
#include "in86/frame/In86Window.h"
#include "platform/DialogService.h"
#include "in86/assets/ParametrosImportacao.h"
#include "in86/assets/RegrasBens.h"
#include "in86/auxiliary/RegistroAuxiliar.h"
#include "in86/stock/ArquivosEstoque.h"
#include "in86/stock/RegrasEstoque.h"
#include "in86/auxiliary/ImportacoesAuxiliares.h"
#include "in86/stock/ImportacaoEstoqueHost.h"
#include "in86/stock/ImportacaoInsumosHost.h"
#include "in86/stock/ImportacaoInventarioHost.h"
#include "common/Foco.h"
#include "common/Texto.h"
#include "platform/Database.h"
#include "tools/frmBuscaItemIn.h"

#include <QListWidget>
#include "in86/frame/FieldRules.h"

namespace vexqz {

using namespace Qt::StringLiterals;
using in86::ConfigEstoque, in86::ConfigInsumos, in86::ConfigInventario,
    in86::ConsultaUnidadeEmpresa, in86::CustoUnitario, in86::DescricaoNaturezaDocumento,
    in86::DescricaoSituacaoEstoque, in86::DescricaoTipoMovimento, in86::ImportaEstoqueHost,
    in86::ImportaInsumosHost, in86::ImportaInventarioHost, in86::JanelaGeradorIN86,
    in86::kOpcaoNaoSelecionada, in86::LayoutImportacaoEstoque, in86::LayoutImportacaoInsumos,
    in86::LayoutImportacaoInventario, in86::ofereceOpcoes, in86::RegraDataEstoque,
    in86::RegraPercentual, in86::RegraQuantidade, in86::RegraValorZeroOuMais,
    in86::ResultadoImportacaoInventario, in86::setTypedDigits, in86::storedDate, in86::storedNumber,
    in86::TotalMovimento, in86::typedAmount, in86::unitTextImport;

namespace {

}  // namespace

// ================================================================ stock movements

frmMovQZESTEst::frmMovQZESTEst(QWidget* parent) : UnitRegisterWindow(parent) {
    // A movement is identified by five parts: unit, item, document type, series and document
    // number. The chain holds the first four and keyColumn the last, so a change to the key has to
    // be made in both places. The description positions given to conclui count along this same
    // chain.
    Config c = unitRegisterConfig(u"frmMovQZESTEst"_s, u"Cadastro de Controle de Estoque"_s, u"QZEstEstoque"_s);
    const KeyField item = eloItem(u"txtMercadoria"_s, u"Código da Mercadoria"_s, u"MERCADORIA"_s,
                                  u"Informe o Código Mercadoria. F2- Consulta Códigos de Mercadoria"_s,
                                  u"txtDescriçãoMerc"_s);
    KeyField tipo{.name = u"txtTipoNota"_s, .label = u"Tipo / Série / Número do Documento"_s,
                  .column = u"TIPODOCUMENTO"_s, .width = 3, .pad = Pad::Blank, .hint = u"Informe o Tipo de Documento"_s};
    KeyField serie{.name = u"txtSerie"_s, .label = u"Série"_s, .column = u"SERIE"_s, .width = 5, .pad = Pad::Blank,
                   .hint = u"Informe a Série/Subsérie do Documento "_s};
    c.keyChain = {eloUnidade(), item, tipo, serie};
    c.keyColumn = u"NUMERODOCUMENTO"_s;
    c.keyWidth = 12;
    c.keyLabel = u"Número do Documento"_s;
    c.keyControlName = u"txtNumeroNota"_s;
    c.keyLabelName = u"lblNumeroNota"_s;
    c.keyHint = u"Informe o Número do Documento."_s;
    c.blankKeyMessage = u"Número inválido, não pode ser brancos"_s;

    Field natureza = campoOpcoes(u"txtNaturezaDoc"_s, u"Natureza do Tipo de Documento"_s,
                                 u"Informe a Natureza do Tipo de Documento conforme opções."_s, u"NATUREZA"_s,
                                 {u"F"_s, u"I"_s}, u"lblDescNatOper"_s, DescricaoNaturezaDocumento,
                                 u"Natureza do Tipo de Documento inválida, deverá ser uma das opções oferecidas."_s);
    // Its label turns red once the nature is accepted, as the key's do.
    natureza.validator = [this, aceita = natureza.validator](QString& v) {
        // The rule set by campoOpcoes was copied into the lambda before the assignment replaced
        // it, so this call reaches the old rule and not itself. An empty message means accepted,
        // and that same test colours the label; a refused nature takes the colour away again.
        const QString m = aceita(v);
        marcaRotulo(findChild<QLabel*>(u"lblNaturezaDoc"_s), m.isEmpty());
        return m;
    };
    Field dataMov = storedDate(campoData(u"txtDataMovimento"_s, u"Data de Movimento"_s,
                                         u"Informe a data de movimento. F2 - Consulta o Calendário."_s),
                               u"DATAMOVIMENTO"_s);
    dataMov.validator = [](QString& v) {
        // The server's date is asked for each time the rule runs, not once when the window is
        // built. A window left open past midnight therefore checks against the new day, and the
        // station's own clock plays no part.
        return RegraDataEstoque(v, u"Informe a data de movimento."_s, DataServidor().date());
    };
    Field historico = campo(u"txtHistorico"_s, u"Histórico"_s, 50, u"Informe o Histórico do movimento."_s);
    historico.column = u"HISTORICO"_s;
    historico.freeText = true;
    historico.pad = Pad::Blank;
    historico.span = 3;
    Field medida = campo(u"txtUnidadeMedida"_s, u"Unidade Med."_s, 3, u"Informe a Unidade de Medida da mercadoria."_s);
    medida.column = u"UNIDADE"_s;
    medida.pad = Pad::Blank;
    Field quantidade = storedNumber(campoNumero(u"txtQuantidade"_s, u"Quantidade"_s,
                                                u"Informe a quantidade do movimento."_s, RegraQuantidade),
                                    u"QUANTIDADE"_s, FieldKind::Quantity);
    Field movimento = campoOpcoes(u"txtTipoMovimento"_s, u"Tipo de Movimentação"_s,
                                  u"Informe o Tipo de Movimento conforme opções."_s, u"TIPOMOVIMENTO"_s,
                                  {u"E"_s, u"S"_s}, u"lblTipoMovimento"_s, DescricaoTipoMovimento,
                                  u"Tipo de Movimento inválido, deverá ser uma das opções oferecidas."_s);
    // Cost and total depend on each other, so the two rules divide the work: this one recalculates
    // the total from quantity and cost, and the total's rule fills in the cost only when there is
    // none. With quantity 10,000 and cost 2,5000 the total becomes 25,00. During the validation
    // pass nothing is recalculated, otherwise a total the user typed over the calculated one would
    // be lost just before the write.
    auto regraCusto = [this](QString& v) {
        if (const QString m = RegraValorZeroOuMais(v, 4); !m.isEmpty()) return m;
        if (!modoValidacao()) {
            // The total follows the cost typed, when the quantity reads.
            QString q = valor(u"txtQuantidade"_s);
            // A quantity that fails its rule is passed over in silence here: the total stays as it
            // was and the cost is still accepted, as the quantity has its own rule to report the
            // error. The rule works on a copy and may rewrite it, which is why the copy is put
            // back in the field when it passes.
            if (RegraQuantidade(q).isEmpty()) {
                setValor(u"txtQuantidade"_s, q);
                setValor(u"txtValorTotal"_s, TotalMovimento(typedAmount(q), typedAmount(v)).toDisplay(2));
            }
        }
        return QString();
    };
    Field custo = storedNumber(campoNumero(u"txtCustoUnitario"_s, u"Custo Unitário"_s,
                                           u"Informe o custo unitário da mercadoria."_s, regraCusto),
                               u"CUSTOUNITARIO"_s, FieldKind::Rate);
    // The reverse of the cost rule: with quantity 10,000, cost zero and total 25,00, the cost
    // becomes 2,5000. A cost already present is kept even when it does not multiply out to the
    // total, so rounded totals from a document can be stored as they are. The test for a zero
    // quantity keeps the division from being attempted.
    auto regraTotal = [this](QString& v) {
        if (const QString m = RegraValorZeroOuMais(v, 2); !m.isEmpty()) return m;
        const Valor q = typedAmount(valor(u"txtQuantidade"_s));
        // A total typed without a cost gives the cost.
        if (typedAmount(valor(u"txtCustoUnitario"_s)).isZero() && !q.isZero())
            setValor(u"txtCustoUnitario"_s, CustoUnitario(typedAmount(v), q).toDisplay(4));
        return QString();
    };
    Field total = storedNumber(
        campoNumero(u"txtValorTotal"_s, u"Valor Total"_s, u"Informe o valor total do movimento."_s, regraTotal),
        u"VALORTOTAL"_s, FieldKind::Amount);
    total.next = u"@botao"_s;
    int linha = 5;
    // The five parts of the key take rows 0 to 4, so the fields start at 5 and end with the total
    // at 12. The loop changes the local fields through pointers and has to come before c.fields is
    // filled, because the list takes copies and later changes would not reach them.
    for (Field* f : {&natureza, &dataMov, &historico, &medida, &quantidade, &movimento, &custo, &total}) f->row = linha++;
    c.fields = {natureza, dataMov, historico, medida, quantidade, movimento, custo, total};
    c.hintIncluir = u"Incluir um nova Movimentação de Estoque no cadastro"_s;
    c.hintAlterar = u"Alterar os dados da Movimentação de Estoque"_s;
    c.hintExcluir = u"Excluir os dados da Movimentação de Estoque no cadastro"_s;
    // Both ends are twelve characters long, the same as keyWidth. If the width of the document
    // number changes, these two have to change with it.
    c.wrapLow = u"000000000000"_s;
    c.wrapHigh = QString(12, u'Z');
    // The number beside each description is the position of its key part: 0 for the unit, 1 for
    // the item. The lambda creates the generator window when it is called, so opening the register
    // does not build one.
    conclui(c, {{u"lblDescUnidade"_s, 0}, {u"txtDescriçãoMerc"_s, 1}},
            [] { return new JanelaGeradorIN86(ConfigEstoque()); });
}

// The name arrives in capitals, so it has to be compared in capitals. False means that this window
// has no look-up of its own for the control. The item is one of the chained keys here and is
// fetched by name; in the inventory window it is the last key and comes from campoChave.
bool frmMovQZESTEst::consultaF2(const QString& upperName) {
    if (upperName != u"TXTMERCADORIA"_s) return false;
    auto* e = qobject_cast<QLineEdit*>(controle(u"txtMercadoria"_s));
    frmBuscaItemIn::consulta(this, e, u"QZCadastroItem"_s, u"chkEstq"_s);
    e->setFocus();
    return true;
}

// Watches the focus without consuming it: the event goes on to the base class in every case.
// Entering the unit or the item takes the accepted colour off the nature's label, which the
// nature's validator gives back once a nature passes.
bool frmMovQZESTEst::eventFilter(QObject* watched, QEvent* event) {
    // The unit and the item start the row again: the nature is to be accepted anew.
    if (event->type() == QEvent::FocusIn &&
        (watched == controle(u"txtUnidade"_s) || watched == controle(u"txtMercadoria"_s)))
        marcaRotulo(findChild<QLabel*>(u"lblNaturezaDoc"_s), false);
    return UnitRegisterWindow::eventFilter(watched, event);
}

void frmMovQZESTEst::limpaCampos() {
    // The base class clears first; the zeros are written afterwards because a clear would wipe
    // them. Their decimals are those the rules work with: three for the quantity, four for the
    // cost, two for the total.
    RegisterWindow::limpaCampos();
    marcaRotulo(findChild<QLabel*>(u"lblNaturezaDoc"_s), false);
    setValor(u"txtQuantidade"_s, u"0,000"_s);
    setValor(u"txtCustoUnitario"_s, u"0,0000"_s);
    setValor(u"txtValorTotal"_s, u"0,00"_s);
    // The names go through fromUtf8 because one of them has accented letters; a Latin-1 conversion
    // would give a name that matches no control, and the old description would stay on the screen.
    for (const char* n : {"lblDescUnidade", "txtDescriçãoMerc", "lblDescNatOper", "lblTipoMovimento"})
        descreve(QString::fromUtf8(n), {});
}

// The fields are the frame's; the descriptions beside them are not columns of the row.
void frmMovQZESTEst::carregaRegistro(const QSqlRecord& r) {
    RegisterWindow::carregaRegistro(r);
    // The descriptions are worked out again from the codes in the row, since loading a row does
    // not pass through the validators that fill them while typing. The columns are read by name,
    // and QSqlRecord gives an empty value for a name it does not have, so a column renamed in the
    // constructor but not here would show up as a blank description, not as an error.
    descreve(u"lblDescNatOper"_s, DescricaoNaturezaDocumento(r.value(u"NATUREZA"_s).toString()));
    descreve(u"lblTipoMovimento"_s, DescricaoTipoMovimento(r.value(u"TIPOMOVIMENTO"_s).toString()));
    const QString unidade = r.value(u"CODIGOUNIDADE"_s).toString();
    descreve(u"lblDescUnidade"_s, NomeUnidade(gSessao().gCodigoEmp, unidade, QString()));
    descreveItem(u"txtDescriçãoMerc"_s, r.value(u"MERCADORIA"_s).toString());
}

// ================================================================ inventory

frmMovQZESTInv::frmMovQZESTInv(QWidget* parent) : UnitRegisterWindow(parent) {
    // An inventory row is identified by unit, date, situation and item. The same item can
    // therefore stand more than once on one date, for instance under situation 1 and under
    // situation 3.
    Config c = unitRegisterConfig(u"frmMovQZESTInv"_s, u"Cadastro de Registro de Inventario"_s, u"QZEstInv"_s);
    KeyField dataInv{.name = u"txtDataMovimento"_s, .label = u"Data do Inventario"_s, .column = u"DATAINV"_s, .width = 8,
                     .pad = Pad::None, .hint = u"Informe a data do Registro de Inventario. F2 - Consulta o Calendário."_s,
                     .blankMessage = u"Informe a data do Registro de Inventario."_s,
                     .validator = [](QString& v) {
                         return RegraDataEstoque(v, u"Informe a data do Registro de Inventario."_s, DataServidor().date());
                     },
                     .date = true,
                     // Past either end the search restarts from "99999999", the date typed staying.
                     .wrapLow = u"99999999"_s,
                     .wrapHigh = u"99999999"_s,
                     .wrapKeepsField = true};
    // The situation is part of the key: changing it asks for the item (and its look-up) again.
    KeyField situacao{.name = u"txtNaturezaDoc"_s, .label = u"Situação do Estoque"_s, .column = u"SITUACAOEST"_s,
                      .width = 1, .pad = Pad::None, .hint = u"Informe a Situação do Estoque conforme opções."_s,
                      .validator = [this](QString& v) {
                          // Blank included: a plain box, and before a write the ask for an option.
                          iconeFalha(MsgIcon::None);
                          // Cuts what was typed down to one character and hands it back through
                          // the reference, so the field ends up with the bare code: " 3 " becomes
                          // "3". The description is written before the code is judged, so an
                          // invalid code also clears the text left by the one before it.
                          v = v.trimmed().left(1);
                          descreve(u"lblDescNatOper"_s, DescricaoSituacaoEstoque(v));
                          if (!DescricaoSituacaoEstoque(v).isEmpty()) return QString();
                          return modoValidacao()
                                     ? kOpcaoNaoSelecionada
                                     : u"Situação de Estoque inválida, deverá ser uma das opções oferecidas."_s;
                      }};
    c.keyChain = {eloUnidade(), dataInv, situacao};
    c.keyColumn = u"MERCADORIA"_s;
    c.keyWidth = 20;
    c.keyLabel = u"Código da Mercadoria"_s;
    c.keyControlName = u"txtMercadoria"_s;
    c.keyLabelName = u"lblMercadoria"_s;
    c.keyHint = u"Informe o Código Mercadoria. F2- Consulta Códigos de Mercadoria"_s;
    c.blankKeyMessage = u"Código inválido, não pode ser brancos"_s;
    // Fills in the description and accepts whatever code it is given: the empty return means no
    // objection. An item that is not registered is therefore not refused by this rule.
    c.keyValidator = [this](QString& k) {
        descreveItem(u"txtDescriçãoMerc"_s, k);
        return QString();
    };
    Field medida = campo(u"txtUnidadeMedida"_s, u"Unidade Med."_s, 3,
                         u"Informe a Unidade de Medida na qual esta expressa a quantidade."_s);
    medida.column = u"UNIDADE"_s;
    medida.pad = Pad::Blank;
    Field quantidade = storedNumber(
        campoNumero(u"txtQuantidade"_s, u"Quantidade"_s, u"Informe a quantidade em estoque."_s, RegraQuantidade),
        u"QUANTIDADE"_s, FieldKind::Quantity);
    Field total = storedNumber(campoNumero(u"txtValorTotal"_s, u"Valor Total"_s, u"Informe o valor total."_s,
                                           [](QString& v) { return RegraValorZeroOuMais(v, 2); }),
                               u"VALORTOTAL"_s, FieldKind::Amount);
    total.next = u"@botao"_s;
    // Rows 0 to 3 belong to the four parts of the key, so the fields begin at 4. One more part in
    // the chain would push all three down.
    medida.row = 4;
    quantidade.row = 5;
    total.row = 6;
    c.fields = {medida, quantidade, total};
    c.hintIncluir = u"Incluir um novo Registro de Inventario de Estoque no cadastro"_s;
    c.hintAlterar = u"Alterar os dados do Registro de Inventario de Estoque"_s;
    c.hintExcluir = u"Excluir o Registro de Inventario de Estoque no cadastro"_s;
    c.wrapLow = QString(20, u' ');
    c.wrapHigh = QString(20, u'Z');
    conclui(c, {{u"lblDescUnidade"_s, 0}, {u"lblDescNatOper"_s, 2}, {u"txtDescriçãoMerc"_s, 3}},
            [] { return new JanelaGeradorIN86(ConfigInventario()); });
    // Has to follow conclui: the configuration reaches the frame there, so before that call the
    // situation's control does not exist yet. The options offered should stay in step with the
    // codes that DescricaoSituacaoEstoque describes, because the validator takes a code without a
    // description as invalid.
    ofereceOpcoes(controle(u"txtNaturezaDoc"_s), {u"1"_s, u"2"_s, u"3"_s});
}

// Two controls are served, the date with the calendar and the item with the item search. The item
// is the last part of the key here, so campoChave gives the control both for the search to fill
// and for the focus to return to.
bool frmMovQZESTInv::consultaF2(const QString& upperName) {
    if (upperName == u"TXTDATAMOVIMENTO"_s) {
        consultaCalendario(qobject_cast<QLineEdit*>(controle(u"txtDataMovimento"_s)));
        return true;
    }
    if (upperName != u"TXTMERCADORIA"_s) return false;
    frmBuscaItemIn::consulta(this, campoChave(), u"QZCadastroItem"_s, u"chkInv"_s);
    campoChave()->setFocus();
    return true;
}

void frmMovQZESTInv::limpaCampos() {
    RegisterWindow::limpaCampos();
    // Written after the base class has cleared the form, so that an empty inventory row shows
    // zeros with the usual decimals, three for the quantity and two for the value.
    setValor(u"txtQuantidade"_s, u"0,000"_s);
    setValor(u"txtValorTotal"_s, u"0,00"_s);
    for (const char* n : {"lblDescUnidade", "txtDescriçãoMerc", "lblDescNatOper"}) descreve(QString::fromUtf8(n), {});
}

// The fields are the frame's; the descriptions beside them are not columns of the row.
void frmMovQZESTInv::carregaRegistro(const QSqlRecord& r) {
    RegisterWindow::carregaRegistro(r);
    // Loading a row does not run the situation's validator, so its description is taken here from
    // the stored code. The unit and the item are described in the same way, from the row and not
    // from the controls.
    descreve(u"lblDescNatOper"_s, DescricaoSituacaoEstoque(r.value(u"SITUACAOEST"_s).toString()));
    descreveUnidade(r);
    descreveItem(u"txtDescriçãoMerc"_s, r.value(u"MERCADORIA"_s).toString());
}

// ================================================================ inputs per product

frmMovQZESTPro::frmMovQZESTPro(QWidget* parent) : UnitRegisterWindow(parent) {
    // A row ties one input to one product from a given start of validity. The start is part of the
    // key, so a new formula for the same product is entered as new rows with a later start while
    // the earlier ones remain. The end of validity is an ordinary field and can be altered without
    // touching the key.
    Config c = unitRegisterConfig(u"frmMovQZESTPro"_s, u"Cadastro de Insumos Relacionados"_s, u"QZEstProduto"_s);
    KeyField inicio{.name = u"txtDataInicio"_s, .label = u"Vigência da Formula"_s, .column = u"DATAINICIOVIG"_s,
                    .width = 8, .pad = Pad::None,
                    .hint = u"Informe a data de início de vigência da formula. F2 - Consulta o Calendário."_s,
                    .blankMessage = u"Informe a data de início de vigência da formula."_s,
                    .validator = [](QString& v) {
                        return RegraDataEstoque(v, u"Informe a data de início de vigência da formula."_s,
                                                DataServidor().date());
                    },
                    .date = true,
                    // Past either end the search restarts from "99999999", the date typed staying.
                    .wrapLow = u"99999999"_s,
                    .wrapHigh = u"99999999"_s,
                    .wrapKeepsField = true};
    const KeyField produto = eloItem(u"txtProduto"_s, u"Código do Produto"_s, u"PRODUTO"_s,
                                     u"Informe o Código do Produto. F2- Consulta Códigos de Produto"_s,
                                     u"txtDescriçãoMerc"_s);
    c.keyChain = {eloUnidade(), inicio, produto};
    c.keyColumn = u"INSUMO"_s;
    c.keyWidth = 20;
    c.keyLabel = u"Código do Insumo"_s;
    c.keyControlName = u"txtInsumo"_s;
    c.keyLabelName = u"lblInsumo"_s;
    c.keyHint = u"Informe o Código do Insumo. F2- Consulta Códigos de Insumos"_s;
    c.blankKeyMessage = u"Código inválido, não pode ser brancos"_s;
    // Shows the input's description in a label of its own, apart from the product's, and accepts
    // any code. Two item codes are on the screen at once here, so the two labels must not be
    // exchanged.
    c.keyValidator = [this](QString& k) {
        descreveItem(u"txtDescriçãoInsumo"_s, k);
        return QString();
    };
    Field fim = storedDate(
        campoData(u"txtDataFim"_s, u"até"_s, u"Informe a data final da vigência da formula. F2 - Consulta o Calendário."_s),
        u"DATAFIMVIG"_s);
    fim.validator = [this](QString& v) {
        // The end of validity may lie ahead; not before the start.
        if (const QString m = RegraDataEstoque(v, u"Informe a data final de vigência da formula."_s, {}, true); !m.isEmpty())
            return m;
        // The dates are compared as dates because the text puts the day first: "01042024" sorts
        // before "31032024" although it is the later day. Start and end on the same day are
        // accepted; a start of 01032024 with an end of 29022024 is refused. A start that cannot be
        // read gives an invalid QDate, which sorts before any real one, so this test then refuses
        // nothing.
        const QDate i = QDate::fromString(valor(u"txtDataInicio"_s), u"ddMMyyyy"_s);
        if (QDate::fromString(v, u"ddMMyyyy"_s) < i)
            return u"Data final não pode ser anterior a inicial. Verifique e corrija."_s;
        return QString();
    };
    Field medidaM = campo(u"txtUnidadeMedidaM"_s, u"Unidade Med."_s, 3, u"Informe a Unidade de Medida do Produto."_s);
    medidaM.column = u"UNIDADEPROD"_s;
    medidaM.pad = Pad::Blank;
    Field medidaI = campo(u"txtUnidadeMedidaI"_s, u"Unidade Med."_s, 3, u"Informe a Unidade de Medida do Insumo."_s);
    medidaI.column = u"UNIDADEINSU"_s;
    medidaI.pad = Pad::Blank;
    Field quantidade = storedNumber(campoNumero(u"txtQuantidade"_s, u"Quantidade Bruta do Insumo"_s,
                                                u"Informe a quantidade bruta do insumo empregada por unidade do Produto."_s,
                                                RegraQuantidade),
                                    u"QUANTIDADE"_s, FieldKind::Quantity);
    Field perda = storedNumber(
        campoNumero(u"txtPercPerda"_s, u"Percentual de Perda"_s, u"Informe o percentual de perda."_s, RegraPercentual),
        u"PERCPERDA"_s, FieldKind::Amount);
    perda.next = u"@botao"_s;
    // The end of validity and the units of measure join the rows of the key (appendToRow below).
    int linha = 4;
    // Quantity and loss get rows 4 and 5, where they remain. The other three get 6 to 8 only for
    // the time being and are moved up beside the key once the controls exist. Read from top to
    // bottom after that move, the fields stand in the order of c.fields: end, product's unit,
    // input's unit, quantity, loss.
    for (Field* f : {&quantidade, &perda, &fim, &medidaM, &medidaI}) f->row = linha++;
    c.fields = {fim, medidaM, medidaI, quantidade, perda};
    c.hintIncluir = u"Incluir um novo Insumo Relacionado no cadastro"_s;
    c.hintAlterar = u"Alterar os dados do Insumos Relacionados"_s;
    c.hintExcluir = u"Excluir o Insumos Relacionados no cadastro"_s;
    c.wrapLow = QString(20, u' ');
    c.wrapHigh = QString(20, u'Z');
    conclui(c, {{u"lblDescUnidade"_s, 0}, {u"txtDescriçãoMerc"_s, 2}, {u"txtDescriçãoInsumo"_s, 3}},
            [] { return new JanelaGeradorIN86(ConfigInsumos()); });
    // "até" closes the validity on its row; each unit of measure stands on the row of its code,
    // so the product's and the input's are not taken one for the other.
    appendToRow(1, {u"txtDataFim"_s});
    // The row numbers are positions in the key: 1 is the start of validity, 2 the product and 3
    // the input. These calls come after conclui because they move controls that it has to have
    // created, and they must be renumbered if the order of the key changes.
    appendToRow(2, {u"txtUnidadeMedidaM"_s});
    appendToRow(3, {u"txtUnidadeMedidaI"_s});
}

bool frmMovQZESTPro::consultaF2(const QString& upperName) {
    if (upperName == u"TXTDATAINICIO"_s) {
        consultaCalendario(qobject_cast<QLineEdit*>(controle(u"txtDataInicio"_s)));
        return true;
    }
    // The product is a chained key and is found by name, while the input is the last key. Both go
    // through the same search; any other control leaves the target null, and the method returns
    // before the pointer is used.
    QLineEdit* alvo = upperName == u"TXTPRODUTO"_s  ? qobject_cast<QLineEdit*>(controle(u"txtProduto"_s))
                      : upperName == u"TXTINSUMO"_s ? campoChave()
                                                    : nullptr;
    if (!alvo) return false;
    frmBuscaItemIn::consulta(this, alvo, u"QZCadastroItem"_s, u"chkEst"_s);
    alvo->setFocus();
    return true;
}

void frmMovQZESTPro::limpaCampos() {
    RegisterWindow::limpaCampos();
    setValor(u"txtQuantidade"_s, u"0,000"_s);
    setValor(u"txtPercPerda"_s, u"0,00"_s);
    for (const char* n : {"lblDescUnidade", "txtDescriçãoMerc", "txtDescriçãoInsumo"}) descreve(QString::fromUtf8(n), {});
}

// The fields are the frame's; the descriptions beside them are not columns of the row.
void frmMovQZESTPro::carregaRegistro(const QSqlRecord& r) {
    RegisterWindow::carregaRegistro(r);
    descreveUnidade(r);
    descreveItem(u"txtDescriçãoMerc"_s, r.value(u"PRODUTO"_s).toString());
    descreveItem(u"txtDescriçãoInsumo"_s, r.value(u"INSUMO"_s).toString());
}

// ================================================================ inputs from the host

frmMovQZESTProIer::frmMovQZESTProIer(QWidget* parent)
    : ImportWindow(u"frmMovQZESTProIer"_s, u"Importação de Insumos Relacionados do Sistema"_s, parent) {
    // The only parameter asked for is the unit; the reference date comes from the server when the
    // run starts. The field's pointer can be captured by the look-up below because the field lives
    // as long as the window that owns both.
    QLineEdit* unidade = novoCampo(u"txtUnidade"_s, u"Unidade"_s, 8, u"Informe o Código da unidade da empresa. F2- Consulta Unidades."_s);
    m_nome = new QLabel(this);
    m_nome->setObjectName(u"lblDescUnidade"_s);
    layoutCampos()->addWidget(m_nome, 0, 2, 1, 2);
    m_lista = occurrenceList(this, layoutCampos());
    novoBotao(u"cmdIncluir"_s, u"&Importar"_s, u"Importa Insumos Relacionados do Sistema conforme parâmetros informados"_s);
    novoBotao(u"cmdLimpar"_s, u"&Limpar"_s);
    novoBotao(u"cmdFim"_s, u"&Fim"_s, u"Terminar a execução do programa"_s);
    // "&Importar" waits for a unit accepted by Enter.
    enterValida(u"txtUnidade"_s, [this] {
        const bool ok = validaUnidade();
        botao(u"cmdIncluir"_s)->setEnabled(ok);
        return ok;
    });
    enterLeva(u"txtUnidade"_s, u"cmdIncluir"_s);
    consultaF2(u"txtUnidade"_s, [this, unidade] { ConsultaUnidadeEmpresa(this, unidade); });
    connect(botao(u"cmdIncluir"_s), &QPushButton::clicked, this, [this] { importar(); });
    // Clearing leaves the unit's text in place. It takes back the permission to import and returns
    // to the unit, so that Enter has to accept it again.
    connect(botao(u"cmdLimpar"_s), &QPushButton::clicked, this, [this] {
        botao(u"cmdIncluir"_s)->setEnabled(false);
        campo(u"txtUnidade"_s)->setFocus();
    });
    connect(botao(u"cmdFim"_s), &QPushButton::clicked, this, [this] { close(); });
    // The first unit is only a suggestion: setText does not count as accepting it, so the button
    // stays disabled until Enter is pressed in the field.
    botao(u"cmdIncluir"_s)->setEnabled(false);
    unidade->setText(PrimeiraUnidade());
    setMinimumWidth(520);
}

bool frmMovQZESTProIer::validaUnidade() { return checkUnitField(this, campo(u"txtUnidade"_s), m_nome); }

void frmMovQZESTProIer::importar() {
    // Checked again although Enter has already accepted the unit, because the text can be changed
    // between that moment and the click.
    if (!validaUnidade()) return;
    const QString unidade = campo(u"txtUnidade"_s)->text();
    // The lambda refers to local variables, so it has to finish before this method returns. The
    // database error is caught inside it and does not cross executa, which lets the lines below
    // run after a failed import as well, leaving the button disabled either way.
    executa({u"cmdIncluir"_s}, [&] {
        try {
            reportHostRun(this, m_lista, u"Insumos Relacionados"_s, ImportaInsumosHost(unidade, DataServidor().date()),
                          u"Não existem Insumos Relacionados de Estoque própio a importar nos parâmetros informado"_s);
        } catch (const DatabaseError& e) {
            reportDatabaseError(this, e, kErrorsGoOn);
        }
    });
    // Another run waits for the unit to be accepted again.
    botao(u"cmdIncluir"_s)->setEnabled(false);
    campo(u"txtUnidade"_s)->setFocus();
}

// ================================================================ stock movements from the host

JanelaImportacaoHostPeriodo::JanelaImportacaoHostPeriodo(const QString& nome, const QString& titulo,
                                                         const QString& cabecalhoDatas, const QString& dicaImportar,
                                                         QWidget* parent)
    : ImportWindow(nome, titulo, parent) {
    // Common part of the host imports that work on a period. A derived window gives its name,
    // title, date heading and hint, and supplies executaImportacao; the fields, the checks and the
    // order of a run are the same for both. The constructor does not call executaImportacao: it is
    // reached later, from the button, when the derived object is complete.
    QLineEdit* unidade = novoCampo(u"txtUnidade"_s, u"Unidade"_s, 8, u"Informe o Código da unidade da empresa. F2- Consulta Unidades."_s);
    m_nome = new QLabel(this);
    m_nome->setObjectName(u"lblDescUnidade"_s);
    {
        // Beside the unit, on whatever row the field took.
        int r = 0, c = 0, rs = 0, cs = 0;
        // The row is asked of the layout instead of being assumed, so the unit's name stays beside
        // its field even if the base window places something above it. The heading of the dates
        // goes on the first row after those in use.
        layoutCampos()->getItemPosition(layoutCampos()->indexOf(unidade), &r, &c, &rs, &cs);
        layoutCampos()->addWidget(m_nome, r, 2, 1, 2);
    }
    auto* cabecalho = new QLabel(cabecalhoDatas, this);
    cabecalho->setObjectName(u"lblDatas"_s);
    layoutCampos()->addWidget(cabecalho, layoutCampos()->rowCount(), 0, 1, 4);
    for (const auto& [nomeData, rotulo, dica] :
         {std::tuple{u"txtInicial"_s, u"Inicial"_s,
                     u"Informe a data inicial dos registros a importar. F2 - Consulta o Calendário."_s},
          std::tuple{u"txtFinal"_s, u"Final"_s, u"Informe a data final dos registros a importar. F2 - Consulta o Calendário."_s}}) {
        QLineEdit* e = novoCampoData(nomeData, rotulo, dica);
        // The field's pointer is captured by value, so each of the two look-ups keeps its own date
        // field. A reference would point to a loop variable that no longer exists when F2 is
        // pressed.
        consultaF2(nomeData, [e] {
            consultaCalendario(e);
            e->setFocus();
        });
    }
    m_lista = occurrenceList(this, layoutCampos());
    novoBotao(u"cmdIncluir"_s, u"&Importar"_s, dicaImportar);
    novoBotao(u"cmdLimpar"_s, u"&Limpar"_s);
    novoBotao(u"cmdFim"_s, u"&Fim"_s, u"Terminar a execução do programa"_s);
    consultaF2(u"txtUnidade"_s, [this, unidade] { ConsultaUnidadeEmpresa(this, unidade); });
    // Enter leads from the unit to the initial date, then to the final date and on to the button.
    // Only the two date checks receive the button; accepting the unit alone does not touch it,
    // unlike in the window that imports inputs.
    enterValida(u"txtUnidade"_s, [this] { return checkUnitField(this, campo(u"txtUnidade"_s), m_nome); });
    enterValida(u"txtInicial"_s, [this] { return validaInicial(); });
    enterValida(u"txtFinal"_s, [this] { return validaFinal(); });
    enterLeva(u"txtUnidade"_s, u"txtInicial"_s);
    enterLeva(u"txtInicial"_s, u"txtFinal"_s);
    enterLeva(u"txtFinal"_s, u"cmdIncluir"_s);
    connect(botao(u"cmdIncluir"_s), &QPushButton::clicked, this, [this] { importar(); });
    // Empties the dates but keeps the unit, so that another period of the same unit can be typed
    // straight away.
    connect(botao(u"cmdLimpar"_s), &QPushButton::clicked, this, [this] {
        botao(u"cmdIncluir"_s)->setEnabled(false);
        setTypedDigits(campo(u"txtInicial"_s), {});
        setTypedDigits(campo(u"txtFinal"_s), {});
        campo(u"txtInicial"_s)->setFocus();
    });
    connect(botao(u"cmdFim"_s), &QPushButton::clicked, this, [this] { close(); });
    botao(u"cmdIncluir"_s)->setEnabled(false);
    unidade->setText(PrimeiraUnidade());
}

QDate JanelaImportacaoHostPeriodo::data(const QString& nome) const { return fieldDate(campo(nome)); }

bool JanelaImportacaoHostPeriodo::validaInicial() {
    return checkInitialDate(this, campo(u"txtInicial"_s), botao(u"cmdIncluir"_s),
                            u"Informe a data inicial dos registros a importar."_s);
}

bool JanelaImportacaoHostPeriodo::validaFinal() {
    // Takes both dates, not just the final one, because the initial date can be changed after it
    // was accepted and the period has to hold as a whole. There is a message for each date, so the
    // user learns which one is missing.
    return checkPeriod(this, campo(u"txtInicial"_s), campo(u"txtFinal"_s), botao(u"cmdIncluir"_s),
                       u"Informe a data inicial dos registros a importar."_s,
                       u"Informe a data final dos registros a importar."_s);
}

bool JanelaImportacaoHostPeriodo::validaCampos() {
    // The checks run in the order of the screen and stop at the first that fails, so a single
    // problem is reported at a time. The final date comes last because its check covers the whole
    // period.
    return checkUnitField(this, campo(u"txtUnidade"_s), m_nome) && validaInicial() && validaFinal();
}

void JanelaImportacaoHostPeriodo::importar() {
    if (!validaCampos()) return;
    // Unit and dates are read once, after the checks and before the run, so the import works with
    // the values that were accepted even if the fields change in the meantime.
    const QString unidade = campo(u"txtUnidade"_s)->text();
    const QDate inicial = data(u"txtInicial"_s);
    const QDate final = data(u"txtFinal"_s);
    executa({u"cmdIncluir"_s}, [&] {
        try {
            executaImportacao(unidade, inicial, final);
        } catch (const DatabaseError& e) {
            reportDatabaseError(this, e, kErrorsGoOn);
        }
    });
    // Another run waits for the final date to be accepted again.
    botao(u"cmdIncluir"_s)->setEnabled(false);
    campo(u"txtInicial"_s)->setFocus();
}

frmMovQZESTEstIer::frmMovQZESTEstIer(QWidget* parent)
    : JanelaImportacaoHostPeriodo(u"frmMovQZESTEstIer"_s, u"Importação de Controle de Estoque do Sistema"_s,
                                  u"Data das Operações"_s,
                                  u"Importa registros do Controle de Estoque do Sistema conforme parâmetros informados"_s,
                                  parent) {}

void frmMovQZESTEstIer::executaImportacao(const QString& unidade, const QDate& inicial, const QDate& final) {
    // This import takes its dates as text with the year first, so 29/02/2024 goes as "20240229"
    // and the order of the text is the order of the calendar. The inventory import takes QDate
    // instead, as it has to work out month ends.
    reportHostRun(this, m_lista, u"Controle de Estoque"_s,
                  ImportaEstoqueHost(unidade, inicial.toString(u"yyyyMMdd"_s), final.toString(u"yyyyMMdd"_s)),
                  u"Não existem registros de Controle de Estoque a importar nos parametros informado"_s);
}

frmMovQZESTInvIer::frmMovQZESTInvIer(QWidget* parent)
    : JanelaImportacaoHostPeriodo(u"frmMovQZESTInvIer"_s, u"Importação de Registro de Inventario do Sistema"_s,
                                  u"Data do Inventario"_s,
                                  u"Importa Registros de Inventario do Sistema conforme parâmetros informados"_s, parent) {}

void frmMovQZESTInvIer::executaImportacao(const QString& unidade, const QDate& inicial, const QDate& final) {
    // One call brings both situations, and nothing is listed until it returns. From 15/01/2024 to
    // 30/03/2024, third parties' stock is taken at 31/01 and 29/02 but not at 31/03, which falls
    // after the final date.
    const ResultadoImportacaoInventario r = ImportaInventarioHost(unidade, inicial, final);
    reportHostRun(this, m_lista, u"Estoque próprio em poder do Contribuinte"_s, r.proprio,
                  u"Não existem Registros de Inventario de Estoque própio a importar nos parâmetros informado"_s);
    // Third parties' stock is listed only if the own stock ran to its end and there is something
    // to show. The message for an empty import concerns own stock alone: with no own stock but
    // some of third parties', the user gets that message and then the second list.
    if (!r.proprio.interrompida && !r.terceiros.vazia())
        listaResultado(this, m_lista, u"Estoque de Terceiros em poder do Contribuinte"_s, r.terceiros);
}

// ================================================================ text imports

QWidget* novoFrmMovQZESTEstItx() {
    // No class is needed for a text import: the common window does the work and the layout tells
    // it what to read. Name, title and layout must belong to the same register, here the stock
    // movements.
    return unitTextImport(u"frmMovQZESTEstItx"_s, u"Importação de Controle de Estoque de Arquivo Texto"_s,
                          LayoutImportacaoEstoque());
}

QWidget* novoFrmMovQZESTInvItx() {
    return unitTextImport(u"frmMovQZESTInvItx"_s, u"Importação de Registro de Inventario de Arquivo Texto"_s,
                          LayoutImportacaoInventario());
}

QWidget* novoFrmMovQZESTProItx() {
    return unitTextImport(u"frmMovQZESTProItx"_s, u"Importação de Insumos Relacionados de Arquivo Texto"_s,
                          LayoutImportacaoInsumos());
}

}  // namespace vexqz
