/*
 * Implements the register windows for the lines of goods notes: a shared base builds the line's
 * fields and rules, and two windows add the key and header handling of own and third-party notes.
 * A window's constructor fills a Config with key chain and header fields, has configuraLinha
 * append the line's fields, then hands it to montaNota. At run time the note number leads to
 * leCabecalho and mostraCabecalho, which put the header's emission date on screen. That date then
 * governs the CFOP's width and the IPI situation check, so the header must be shown before the
 * line is typed. On an insert, the header values shown are saved with the line.
 */
#include <QKeyEvent>

#include "common/Consultas.h"
#include "common/Dates.h"
#include "common/Session.h"
#include "common/Regras.h"
#include "in86/frame/FamiliaNotas.h"
#include "in86/frame/NoteFields.h"
#include "in86/goods_notes/ArquivosNotas.h"
#include "in86/goods_notes/GoodsNoteGateway.h"
#include "in86/goods_notes/JanelasNotas.h"
#include "in86/assets/RegrasBens.h"
#include "in86/goods_notes/RegrasNotas.h"
#include "in86/stock/RegrasEstoque.h"
#include "platform/Database.h"
#include "in86/frame/FieldRules.h"

namespace vexqz {

using namespace Qt::StringLiterals;
using in86::CfopGravado, in86::CfopMostrado, in86::ConfigItensProprios, in86::ConfigItensTerceiros,
    in86::DataDoCampo, in86::DescricaoTributacao, in86::FamiliaItensProprios,
    in86::FamiliaItensTerceiros, in86::FamiliaNotas, in86::GoodsNoteGateway, in86::headerCopies,
    in86::ImpostoLinha, in86::JanelaGeradorIN86, in86::kCodigoBranco, in86::LarguraCfop,
    in86::noteAmount, in86::NumeroNotaDigitado, in86::placeBeside, in86::RegraPercentual,
    in86::RegraQuantidadeLinha, in86::RegraSituacaoIPI, in86::RegraTributacao, in86::RegraValorNota,
    in86::storedDate, in86::TotalLinha, in86::typedAmount, in86::utf8;

namespace {


// One entry ties a window field to its column and its number of decimals. configuraLinha uses the
// table to turn the fields into stored amounts and limpaCampos to reset them to zero, matching by
// field name, so a new or renamed amount must be entered here as well.
struct ValorLinha {
    const char* nome;
    const char* coluna;
    int decimais;
};

// The numeric fields of a line and their columns.
const ValorLinha kValoresLinha[] = {
    {"txtQuantidade", "QUANTIDADE", 3},      {"txtValorUnitario", "VALORUNITARIO", 4},
    {"txtValorTotalMerc", "VALORTOTALMERC", 2}, {"txtValorDescMerc", "VALORDESCMERC", 2},
    {"txtPercIPI", "ALIQUOTAIPI", 2},        {"txtBCIPI", "BASECALCIPI", 2},
    {"txtValorIPI", "VALORIPI", 2},          {"txtPercICMS", "ALIQUOTAICMS", 2},
    {"txtBCICMS", "BASECALCICMS", 2},        {"txtValorICMS", "VALORICMS", 2},
    {"txtBCICMSST", "BASECALCICMSST", 2},    {"txtValorICMSST", "VALORICMSST", 2},
};

}  // namespace

// ================================================================ shared

JanelaItemIN86::JanelaItemIN86(const FamiliaNotas& familia, bool propria, QWidget* parent)
    : JanelaNotaIN86(familia, parent), m_propria(propria) {}

// A third-party note is an entry by definition. For an own note the first character of the type
// field decides, and a blank type counts as not an entry. The tax descriptions depend on this.
bool JanelaItemIN86::entrada() const { return !m_propria || valor(u"txtTipoNota"_s).left(1) == u"E"_s; }

// Read from the field at each call, not kept, so the rules that use it follow the header shown at
// that moment. They are therefore bound to the date field being filled first.
QDate JanelaItemIN86::emissao() const { return DataDoCampo(valor(u"txtDataEmissão"_s)); }

// Last link of the key chain in both registers. The number typed is normalised, the header is read
// with it and then displayed; the register's own leCabecalho and mostraCabecalho decide which key
// is used and which fields are filled.
RegisterWindow::KeyField JanelaItemIN86::eloNumero() {
    return eloNumeroDaLinha(
        6, u"Informe o Número da Nota Fiscal."_s, [](const QString& v) { return NumeroNotaDigitado(v); },
        [this](const QString& numero) { return leCabecalho(numero); },
        [this](const QSqlRecord& cabecalho) { mostraCabecalho(cabecalho); });
}

// Appends to c.fields, so a constructor must put its header fields there first; assigning them
// afterwards would drop the line's fields. primeiraLinha is the first grid row free below the key,
// 4 for own notes and 6 for third parties.
void JanelaItemIN86::configuraLinha(Config& c, int primeiraLinha) {
    chaveLinha(c, u"Informe a linha da Nota Fiscal."_s);

    Field item = campoItemLinha(u"Código da Mercadoria/Serviço"_s,
                                u"Informe o Código da Mercadoria/Serviço, no caso de não existir no cadastro e "
                                "informar na Descrição Compl. deixar em branco. F2 - Consulta Mercadorias/Serviços"_s,
                                false);
    Field descricao =
        campoDescricaoComplementar(u"O Código da Mercadoria ou a Descrição Complementar deverão ser informadas"_s);
    Field cfop = campo(u"txtCFOP"_s, u"CFOP"_s, 4,
                       u"Código Fiscal da operação, conforme tabela anexa aos regulamentos do ICMS."_s);
    // Its width follows the emission date, shown before it.
    cfop.column = u"CFOP"_s;
    cfop.shownAs = [this](const QVariant& v) { return CfopMostrado(v.toString(), emissao()); };
    // The blanks added by the validator are trimmed off before conversion, and the emission date
    // is read when the value is saved, not when the window is built.
    cfop.storedAs = [this](const QString& v) { return QVariant(CfopGravado(v.trimmed(), emissao())); };
    // Refuses nothing: an empty string returned means the value is accepted. It removes
    // apostrophes and brings the text to the width the emission date calls for.
    cfop.validator = [this](QString& v) {
        v = brancos(tiraApostrofo(v), LarguraCfop(emissao()));
        return QString();
    };
    Field classe = campo(u"txtClassFiscal"_s, u"Classificação Fiscal"_s, 8,
                         u"Classificação Fiscal da mercadoria, conforme nomenclatura Comum do Mercosul."_s);
    Field natureza = campo(u"txtNatOperacao"_s, u"Nat. Operação"_s, 6,
                           u"Código da Natureza de Operação. F2 - Consulta Naturezas da Operação"_s);
    natureza.blankMessage = kCodigoBranco;
    natureza.descriptionLabel = u"lblDescriçãoNatOperacao"_s;
    natureza.lookupTitle = u"Selecione um Código de Natureza de Operação"_s;
    natureza.lookupSql =
        u"SELECT CodigoNTOP as Codigo, Descricao AS Nome FROM QZNatOperacao WHERE CODIGOEMP = ? ORDER BY CodigoNTOP "_s;
    // The company is taken once, when the window is built, whereas the header reads further down
    // ask the session each time.
    natureza.lookupParams = {gSessao().gCodigoEmp};
    // The code is brought to 6 characters before its description is looked up. A code without a
    // description is not refused here; the label beside it is what tells the user.
    natureza.validator = [this](QString& v) {
        v = brancos(tiraApostrofo(v), 6);
        descreve(u"lblDescriçãoNatOperacao"_s, DescricaoAuxiliarPorTipo(u"NAT"_s, v));
        return QString();
    };
    Field quantidade = campo(u"txtQuantidade"_s, u"Quantidade"_s, 23, u"Informe a quantidade."_s);
    quantidade.validator = [this](QString& v) {
        iconeFalha(MsgIcon::None);
        return RegraQuantidadeLinha(v);
    };
    Field medida = campo(u"txtUnidMedida"_s, u"Unid.Med."_s, 3,
                         u"Informe a Unidade de Medida na qual esta expressa a quantidade informada."_s);
    Field unitario = campoValor(u"txtValorUnitario"_s, u"Valor Unitário"_s, u"Informe o valor unitário."_s, true, 4);
    // This assignment takes the place of any validator already in the field, so the amount rule
    // has to be called here, with the same 4 decimals given to campoValor.
    unitario.validator = [this](QString& v) {
        iconeFalha(MsgIcon::None);
        if (const QString m = RegraValorNota(v, true, 4); !m.isEmpty()) return m;
        // A new line proposes its total.
        if (modo().isEmpty() && botao(u"cmdIncluir"_s)->isEnabled()) {
            // Reached for a new line outside any special mode. A quantity of zero leaves the total
            // alone. The quantity's own validator proposes nothing, so after a changed quantity
            // the total follows once the unit value is validated again.
            const Valor q = typedAmount(valor(u"txtQuantidade"_s));
            if (q.raw() > 0) setValor(u"txtValorTotalMerc"_s, TotalLinha(q, typedAmount(v)).toDisplay(2));
        }
        return QString();
    };
    Field total = campoValor(u"txtValorTotalMerc"_s, u"Valor Total da Mercadoria"_s,
                             u"Informe o valor total da mercadoria."_s, true);
    Field desconto = campoValor(u"txtValorDescMerc"_s, u"Valor do Desconto"_s, u"Informe o valor total em descontos."_s);
    // Builds the IPI and the ICMS indicator from one recipe. The returned validator outlives this
    // call, so it captures the label name and the tax flag by value.
    auto tributacao = [this](const QString& nome, const QString& rotulo, const QString& dica, const QString& desc,
                             bool ipi) {
        Field f = campoLista(nome, rotulo, 1, {u"1"_s, u"2"_s, u"3"_s}, dica);
        f.descriptionLabel = desc;
        f.validator = [this, desc, ipi](QString& v) {
            iconeFalha(MsgIcon::None);
            const QString m = RegraTributacao(v, ipi);
            // The description is refreshed even when the code is refused, and depends on
            // entrada(), so the same code can read differently for an entry and for an exit.
            descreve(desc, DescricaoTributacao(v, ipi, entrada()));
            return m;
        };
        return f;
    };
    // Builds a rate field that knows, by name, the base and tax fields it fills. The names are
    // captured by value because the validator runs long after this call has returned.
    auto aliquota = [this](const QString& nome, const QString& rotulo, const QString& dica, const QString& base,
                           const QString& imposto) {
        Field f = campo(nome, rotulo, 23, dica);
        f.validator = [this, base, imposto](QString& v) {
            iconeFalha(MsgIcon::None);
            if (const QString m = RegraPercentual(v); !m.isEmpty()) return m;
            // A rate of a new line proposes its base (the total) and its value.
            const Valor taxa = typedAmount(v);
            // The empty mode matters: under Ctrl+K the mode is K, so checking a field then
            // overwrites no amounts. A zero rate proposes nothing and leaves base and tax as they
            // are.
            if (modo().isEmpty() && botao(u"cmdIncluir"_s)->isEnabled() && taxa.raw() > 0) {
                const QString t = valor(u"txtValorTotalMerc"_s);
                // The base is the goods total as displayed, with the discount not deducted: a
                // total of 1000.00 gives a base of 1000.00. Validating the rate again on a new
                // line replaces a base or tax value typed by hand.
                setValor(base, t);
                setValor(imposto, ImpostoLinha(typedAmount(t), taxa).toDisplay(2));
            }
            return QString();
        };
        return f;
    };
    Field tribIpi = tributacao(u"txtTribIPI"_s, u"Tributação do IPI"_s,
                               u"Informe o indicador do Tipo de IPI conforme opções."_s, u"lblDescTribIPI"_s, true);
    Field percIpi = aliquota(u"txtPercIPI"_s, u"Aliquota de IPI"_s, u"Informe a aliquota de IPI."_s, u"txtBCIPI"_s,
                             u"txtValorIPI"_s);
    Field baseIpi = campoValor(u"txtBCIPI"_s, u"Base de Calculo do IPI"_s,
                               u"Informe o valor da Base de Calculo para o IPI."_s);
    Field valorIpi = campoValor(u"txtValorIPI"_s, u"Valor do IPI"_s, u"Informe o valor total de IPI."_s);
    Field tribIcms = tributacao(u"txtTribICMS"_s, u"Tributação ICMS"_s,
                                u"Informe o indicador do Tipo de ICMS conforme opções."_s, u"lblDescTribICMS"_s, false);
    Field percIcms = aliquota(u"txtPercICMS"_s, u"Aliquota de ICMS"_s, u"Informe a aliquota de ICMS."_s,
                              u"txtBCICMS"_s, u"txtValorICMS"_s);
    Field baseIcms = campoValor(u"txtBCICMS"_s, u"Base de Calculo do ICMS"_s,
                                u"Informe o valor da Base de Calculo para o ICMS."_s);
    Field valorIcms = campoValor(u"txtValorICMS"_s, u"Valor do ICMS"_s, u"Informe o valor total de ICMS."_s);
    Field stIpi = campo(u"txtSTribIPI"_s, u"Código da Situação Tributária referente ao IPI"_s, 2,
                        u"Informe o Código da Situação Tributária referente ao IPI. F2- Consulta Códigos"_s);
    stIpi.descriptionLabel = u"lblDescSTribIPI"_s;
    stIpi.column = u"STRIBIPI"_s;
    // Stored at 2 characters, the same form in which the validator searches the code table.
    stIpi.storedAs = [](const QString& v) { return QVariant(brancos(v, 2)); };
    stIpi.lookupTitle = u"Selecione um Código da Situação Tributária referente ao IPI"_s;
    stIpi.lookupSql = u"SELECT Codigo, Descricao AS Nome FROM QZSRFSTIPI ORDER BY Codigo"_s;
    stIpi.validator = [this](QString& v) {
        // Cleared before the lookups so that the old description does not stay beside a new code
        // while they run.
        descreve(u"lblDescSTribIPI"_s, {});
        QString desc;
        if (!v.trimmed().isEmpty()) desc = DescricaoAuxiliarPorTipo(u"IPI"_s, brancos(v, 2));
        // A blank code skips the query and counts as not registered. Whether that is acceptable is
        // left to RegraSituacaoIPI, which also weighs the emission date.
        const bool cadastrado = !v.trimmed().isEmpty() &&
                                gBancoDados().exists(u"SELECT 1 FROM QZSRFSTIPI WHERE CODIGO = ?"_s,
                                                     {brancos(tiraApostrofo(v), 2)});
        const QString m = RegraSituacaoIPI(v, emissao(), cadastrado);
        descreve(u"lblDescSTribIPI"_s, desc);
        return m;
    };
    Field stEstadual = campo(u"txtSTEstadual"_s, u"Situação Trib. Estadual"_s, 3,
                             u"Situação Tributária Estadual conforme convênio SINIEF s/nº de 15 de dezembro de 1970."_s);
    Field baseSt = campoValor(u"txtBCICMSST"_s, u"Base de Calculo do ICMS de ST"_s,
                              u"Informe o valor da Base de Calculo para o ICMS de Substituição Tribútaria."_s);
    Field valorSt = campoValor(u"txtValorICMSST"_s, u"Valor do ICMS por ST"_s,
                               u"Informe o valor total de ICMS por Substituição Tributária."_s);
    // Leads from the last amount to the button; in list order the next stop would be the physical
    // movement check box.
    valorSt.next = u"@botao"_s;
    Field movimento{.name = u"chkMovFisica"_s,
                    .label = u"Mov. Física da Mercadoria"_s,
                    .column = u"MOVFISICOMERC"_s,
                    .kind = FieldKind::Check};
    item.column = u"MERCADORIA"_s;
    classe.column = u"CLASSFISCAL"_s;
    natureza.column = u"NATUREZAOPER"_s;
    // Padded with blanks like the fields in the loop below, but not marked as free text as they
    // are.
    natureza.pad = Pad::Blank;
    medida.column = u"UNIDMEDIDA"_s;
    tribIpi.column = u"TRIBUTAIPI"_s;
    tribIcms.column = u"TRIBUTAICMS"_s;
    stEstadual.column = u"SITTRIBEST"_s;
    // Goes through pointers so that the settings reach the local fields themselves. It must run
    // before they are copied into the list further down, since later changes to these variables
    // would not reach the copies.
    for (Field* p : {&item, &descricao, &classe, &medida, &stEstadual}) {
        p->pad = Pad::Blank;
        p->freeText = true;
    }
    descricao.freeText = true;

    // Two columns below the key; Enter follows the order of the list.
    int r = primeiraLinha;
    // The row counter advances on the last field of each row, so two fields assigned around one
    // r++ share it. From 4, the item is on row 4, the description on 5, CFOP and classification
    // both on 6, and the substitution amounts end on row 18.
    item.row = r++;
    descricao.row = r++, descricao.span = 2;
    cfop.row = r, classe.row = r++, classe.col = 1;
    natureza.row = r++;
    quantidade.row = r, medida.row = r++, medida.col = 1;
    unitario.row = r, total.row = r++, total.col = 1;
    desconto.row = r, movimento.row = r++, movimento.col = 1;
    tribIpi.row = r++;
    percIpi.row = r, baseIpi.row = r++, baseIpi.col = 1;
    valorIpi.row = r, stEstadual.row = r++, stEstadual.col = 1;
    tribIcms.row = r++;
    percIcms.row = r, baseIcms.row = r++, baseIcms.col = 1;
    valorIcms.row = r++;
    stIpi.row = r++;
    baseSt.row = r, valorSt.row = r++, valorSt.col = 1;
    // This order, not the grid's, is the one Enter follows: the state tax situation stands beside
    // the IPI value on screen but is reached after the IPI situation code, and the movement box
    // comes last although it sits beside the discount.
    QVector<Field> linha{item,     descricao, cfop,     classe,   natureza, quantidade, medida,   unitario,
                         total,    desconto,  tribIpi,  percIpi,  baseIpi,  valorIpi,   tribIcms, percIcms,
                         baseIcms, valorIcms, stIpi,    stEstadual, baseSt, valorSt,    movimento};
    // Looks up each field by name in kValoresLinha and replaces it in place with its amount
    // version, which brings column and decimals. Fields absent from the table keep the column
    // given above.
    for (Field& f : linha)
        for (const ValorLinha& v : kValoresLinha)
            if (f.name == utf8(v.nome)) f = noteAmount(f, utf8(v.coluna), v.decimais);
    c.fields += linha;
    textosLinha(c, u"Nota Fiscal"_s,
                u"Linha da Nota Fiscal já cadastrada por outro usuário. Verifique e corrija."_s);
}

// The base class clears first, so the zeros written here are what remains in the amounts, each
// with its own decimals: 3 for the quantity, 4 for the unit value, 2 for the others.
void JanelaItemIN86::limpaCampos() {
    RegisterWindow::limpaCampos();
    for (const ValorLinha& v : kValoresLinha) setValor(utf8(v.nome), Valor{}.toDisplay(v.decimais));
    for (const char* n : {"lblDescUnidade", "txtDescriçãoNota", "lblDescriçãoParticipante", "lblDescriçãoMercadoria",
                          "lblDescriçãoNatOperacao", "lblDescTribIPI", "lblDescTribICMS", "lblDescSTribIPI"})
        descreve(utf8(n), {});
    // Clears the values copied from the header, but spares those that are links of the key chain.
    // Own notes show model, series and date outside the key, while third-party notes have model
    // and series in it. With an empty chain nothing is touched.
    for (const char* n : {"txtTipoDocumento", "txtSerie", "txtDataEmissão"})
        if (controle(utf8(n)) && !config().keyChain.isEmpty()) {
            bool elo = false;
            for (const KeyField& k : config().keyChain) elo = elo || k.name == utf8(n);
            if (!elo) setValor(utf8(n), QString());
        }
}

bool JanelaItemIN86::consultaF2(const QString& upperName) {
    return consultaItem(upperName, m_propria ? u"chkNFs"_s : u"chkNFe"_s);
}

// Answers for the note number of own notes and returns false for anything else. The list is
// narrowed by the unit and type already typed, highest number first. The table name goes in as
// text because it cannot be bound; the values are bound.
bool JanelaItemIN86::consultaDependente(const QString& nome) {
    if (!m_propria || nome != u"txtNumeroNota"_s) return false;
    consulta(nome, u"Selecione um Número de Nota Fiscal"_s,
             u"SELECT Numero as Codigo, TipoDocumento AS Nome FROM %1 WHERE CODIGOEMP = ? AND CODIGOUNIDADE = ? "
             "AND TIPO = ? ORDER BY 1 DESC "_s.arg(GoodsNoteGateway::ownHeaders().config().table),
             {gSessao().gCodigoEmp, brancos(valor(u"txtUnidade"_s), 8), valor(u"txtTipoNota"_s).left(1)});
    return true;
}

// Runs the field's check under mode K, in which the validators above propose no totals or taxes.
// On the line number the whole key is checked, and its result tells whether the line was found; on
// another field the result stays false and no reading is taken over.
void JanelaItemIN86::controleK(const QString& nome) {
    bool linha = false;
    comModo(u"K"_s, [&] {
        if (nome == u"txtLinha"_s) linha = validaChave();
        else validaCampo(nome);
    });
    // The line found is not shown, yet it is the line "&Alterar" and "&Excluir" now write:
    // the window's values go over it as it stands now.
    if (linha) tomaLeitura();
}

bool JanelaItemIN86::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(event);
        auto* w = qobject_cast<QWidget*>(watched);
        // Returning true below consumes the key, so the edit never sees Ctrl+K. A watched object
        // that is not a widget gives a null w and falls through to the base filter, as do all
        // other keys.
        if (w && ke->key() == Qt::Key_K && (ke->modifiers() & Qt::ControlModifier) &&
            (w->objectName() == u"txtLinha"_s || w->objectName() == u"txtValorUnitario"_s)) {
            controleK(w->objectName());
            return true;
        }
    }
    return JanelaNotaIN86::eventFilter(watched, event);
}

// The codes come from the record, not from the fields, but entrada() still reads the type in the
// window, so the key must already be on screen when this runs.
void JanelaItemIN86::descreveLinha(const QSqlRecord& r) {
    const QString empresa = gSessao().gCodigoEmp;
    const QString ipi = r.value(u"TRIBUTAIPI"_s).toString();
    const QString icms = r.value(u"TRIBUTAICMS"_s).toString();
    descreve(u"lblDescUnidade"_s, NomeUnidade(empresa, r.value(u"CODIGOUNIDADE"_s).toString(), QString()));
    descreve(u"txtDescriçãoNota"_s, DescricaoModeloDocumento(r.value(u"TIPODOCUMENTO"_s).toString()));
    descreveItem(u"lblDescriçãoMercadoria"_s, r.value(u"MERCADORIA"_s).toString());
    descreve(u"lblDescriçãoNatOperacao"_s, DescricaoAuxiliarPorTipo(u"NAT"_s, r.value(u"NATUREZAOPER"_s).toString()));
    descreve(u"lblDescTribIPI"_s, DescricaoTributacao(ipi, true, entrada()));
    descreve(u"lblDescTribICMS"_s, DescricaoTributacao(icms, false, entrada()));
    descreve(u"lblDescSTribIPI"_s, DescricaoAuxiliarPorTipo(u"IPI"_s, r.value(u"STRIBIPI"_s).toString()));
}

void JanelaItemIN86::carregaRegistro(const QSqlRecord& r) {
    // First the base puts the record into the fields; the descriptions come second so that they
    // are not wiped or outdated by the loading.
    RegisterWindow::carregaRegistro(r);
    // The names beside the codes are no column of the line.
    descreveLinha(r);
}

QList<QPair<QString, QVariant>> JanelaItemIN86::valoresGravacao() {
    QList<QPair<QString, QVariant>> out = RegisterWindow::valoresGravacao();
    // The header's copies shown are taken on an insert; a change leaves them to the header register.
    if (inclusaoEmCurso()) out += headerCopies(campos(), [this](const QString& nome) { return valor(nome); });
    return out;
}

// ================================================================ own notes

frmMovQZFISNFPItem::frmMovQZFISNFPItem(QWidget* parent) : JanelaItemIN86(FamiliaItensProprios(), true, parent) {
    Config c = unitRegisterConfig(
        u"frmMovQZFISNFPItem"_s,
        u"Cadastro de Itens das Notas Fiscais da Saída ou de Entrada Emitidas pela Pessoa Jurídica"_s,
        GoodsNoteGateway::ownLines().config().table);
    // The order is that of dependence: the header is searched by unit, type and number, so the
    // first two must be known when the number is typed.
    c.keyChain = {eloUnidade(), eloTipoNota(), eloNumero()};
    // The header's model, series and emission date, shown beside the key.
    Field data = storedDate(campoData(u"txtDataEmissão"_s, u"Data de Emissão"_s, u"Data de Emissão da Nota Fiscal."_s),
                          u"DATAEMISSAO"_s);
    // The date belongs to the header and is just displayed, hence no typing and no calendar. It
    // still has to be a field of the window, as emissao() reads it there.
    data.readOnly = true;
    data.calendar = false;
    data.row = 3, data.col = 1;
    c.fields = modeloSerieMostrados();
    c.fields << data;
    // Shown beside the key, reached last: after the buttons.
    for (Field& f : c.fields) f.afterButtons = true;
    // Called after the loop above on purpose: the line's fields appended here must not be marked
    // as reached after the buttons.
    configuraLinha(c, 4);
    // The controls have to exist before placeBeside can move them, so the placement below follows
    // this call. The function passed creates a new generator window each time it is called.
    montaNota(c, {{u"lblDescUnidade"_s, 0}}, [] { return new JanelaGeradorIN86(ConfigItensProprios()); });
    // The model's description right after it: at the row's end it was cut to a letter.
    placeBeside(layoutCampos(), controle(u"txtTipoDocumento"_s), controle(u"txtDescriçãoNota"_s));
}

QVariantList frmMovQZFISNFPItem::chaveFamilia() const {
    // The line number is trimmed and zero-filled to 3, so 7 becomes 007, the form used in the key
    // of the lines.
    return chaveNotaPropria(valor(u"txtNumeroNota"_s)) << zeros(chave().trimmed(), 3);
}

std::optional<QSqlRecord> frmMovQZFISNFPItem::leCabecalho(const QString& numero) {
    // The unit is padded to 8 characters and the type cut to its first one, to match the stored
    // key. No header gives an empty optional.
    return GoodsNoteGateway::ownHeaders().read(
        gBancoDados(),
        {gSessao().gCodigoEmp, brancos(valor(u"txtUnidade"_s), 8), valor(u"txtTipoNota"_s).left(1), numero});
}

void frmMovQZFISNFPItem::mostraCabecalho(const QSqlRecord& r) {
    // The three names must be fields of this window's Config, as the pointer is used without a
    // test; the constructor adds them. Taking the column from the field keeps the column names in
    // one place.
    for (const char* n : {"txtTipoDocumento", "txtSerie", "txtDataEmissão"}) {
        const Field* f = campoPorNome(utf8(n));
        mostraColuna(f->name, r.value(f->column));
    }
    descreve(u"txtDescriçãoNota"_s, DescricaoModeloDocumento(r.value(u"TIPODOCUMENTO"_s).toString()));
}

// ================================================================ notes issued by third parties

frmMovQZFISNFTItem::frmMovQZFISNFTItem(QWidget* parent) : JanelaItemIN86(FamiliaItensTerceiros(), false, parent) {
    Config c = unitRegisterConfig(u"frmMovQZFISNFTItem"_s,
                                  u"Cadastro de Itens de Mercadorias/Serviços (Entradas) - Emitidas por Terceiros"_s,
                                  GoodsNoteGateway::thirdPartyLines().config().table);
    // The register lists participants and models after the key typed (consultaDependente).
    c.keyChain = {eloUnidade(), eloParticipanteLivre(false), eloModelo(false), eloSerie(), eloNumero()};
    Field data = storedDate(campoData(u"txtDataEmissão"_s, u"Data de Emissão"_s, u"Data de Emissão da Nota Fiscal."_s),
                          u"DATAEMISSAO"_s);
    data.readOnly = true;
    data.calendar = false;
    data.row = 4, data.col = 1;
    // Model and series are part of the key here, so the date is the one header value left to
    // display.
    c.fields = {data};
    configuraLinha(c, 6);
    // This register's own wording on "&Incluir".
    c.hintIncluir = u"Incluir um nova Nota Fiscal no cadastro"_s;
    // Each description label is paired with the position of its link in keyChain: 0 unit, 1
    // participant, 2 model. Reordering the chain means changing these numbers too.
    montaNota(c, {{u"lblDescUnidade"_s, 0}, {u"lblDescriçãoParticipante"_s, 1}, {u"txtDescriçãoNota"_s, 2}},
              [] { return new JanelaGeradorIN86(ConfigItensTerceiros()); });
}

QVariantList frmMovQZFISNFTItem::chaveFamilia() const {
    return chaveNotaTerceiros(valor(u"txtNumeroNota"_s)) << zeros(chave().trimmed(), 3);
}

std::optional<QSqlRecord> frmMovQZFISNFTItem::leCabecalho(const QString& numero) {
    // Keeps the key up to the series and drops the number and line read from the window, then
    // appends the number passed in. The search thus uses the normalised number, whatever the field
    // still shows.
    QVariantList k = chaveFamilia().mid(0, 5);
    k << numero;
    return GoodsNoteGateway::thirdPartyHeaders().read(gBancoDados(), k);
}

void frmMovQZFISNFTItem::mostraCabecalho(const QSqlRecord& r) {
    mostraColuna(u"txtDataEmissão"_s, r.value(u"DATAEMISSAO"_s));
}

bool frmMovQZFISNFTItem::consultaDependente(const QString& nome) {
    // The lists follow the key typed so far: units, participants and models with headers.
    return consultaChaveTerceiros(nome, GoodsNoteGateway::thirdPartyHeaders().config().table, chaveFamilia());
}

void frmMovQZFISNFTItem::carregaRegistro(const QSqlRecord& r) {
    // The base fills the fields and the common descriptions; the participant's name is added here
    // because own notes have no participant in this window's key.
    JanelaItemIN86::carregaRegistro(r);
    descreve(u"lblDescriçãoParticipante"_s, RazaoSocialParticipanteIN86(r.value(u"CODPARTICIPANTE"_s).toString(), {}));
}

}  // namespace vexqz
