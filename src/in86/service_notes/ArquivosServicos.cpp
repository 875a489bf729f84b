/*
 * Turns the rows of the eight service-note tables into the records of their files. Each Montador
 * function lists which column goes into which numbered field and gives the list to recordBuilder;
 * each Config function joins a window, the selection of the same table and that builder. The table
 * kGeradores ties form names to the Config functions, and NovoGeradorServicos goes through it to
 * open a window. Selection and builder must name the same gateway table, since the builder reads
 * the columns that the selection lists.
 */
#include "in86/service_notes/ArquivosServicos.h"

#include "common/Session.h"
#include "in86/frame/LayoutFields.h"
#include "in86/goods_notes/ArquivosComplementos.h"
#include "in86/goods_notes/ArquivosNotas.h"
#include "in86/frame/TableColumns.h"
#include "in86/service_notes/ServiceNoteGateway.h"

namespace vexqz::in86 {

using namespace Qt::StringLiterals;

namespace {

// Amounts (and 5-character rates) with two implied decimals, from the field seq on. The
// numbers of the service-note files drop what lies beyond their implied decimals.
QList<FieldWriting> valores(int seq, std::initializer_list<const char*> colunas) {
    QList<FieldWriting> l;
    // Each column takes the next number: starting at 5, five columns fill fields 5 to 9 and the
    // caller goes on at 10. A column added in the middle therefore moves all those after it.
    for (const char* c : colunas) l << FieldWriting{seq++, Formato::NumeroCortado, c, 2};
    return l;
}

// The note's reference at the head of every record: series, number, date (and the
// participant for notes of third parties).
QList<FieldWriting> referencia(bool participante) {
    QList<FieldWriting> l{{1, Formato::Texto, "SERIE"}, {2, Formato::NumeroDocumento, "NUMERO"},
                   {3, Formato::Data, "DATAEMISSAO"}};
    // With the participant the reference ends at field 4, otherwise at 3, so the callers continue
    // at 5 or at 4.
    if (participante) l << FieldWriting{4, Formato::Texto, "CODPARTICIPANTE"};
    return l;
}

// Takes eight consecutive fields from seq on: line, service, description and five amounts. Own
// notes start at 4 and end at 11, third-party notes start at 5 and end at 12.
QList<FieldWriting> serviceItemWriting(int seq) {
    QList<FieldWriting> l{{seq, Formato::NumeroDocumento, "LINHA"},
                   {seq + 1, Formato::Texto, "SERVICO"},
                   {seq + 2, Formato::Texto, "DESCRICAO"}};
    l << valores(seq + 3, {"VALORTOTALSERV", "VALORTOTALDESC", "ALIQUOTAISS", "BASECALCISS", "VALORISS"});
    return l;
}

// Eleven fields, three for each of PIS, COFINS and CSLL but only base and value for PREV, which
// has no rate column. They run from 4 to 14 for own notes and from 5 to 15 for third-party ones.
QList<FieldWriting> camposRetencao(int seq) {
    return valores(seq, {"ALIQPIS", "BASECALCPIS", "VALORPIS", "ALIQCOFINS", "BASECALCCOFINS", "VALORCOFINS",
                         "ALIQCSLL", "BASECALCCSLL", "VALORCSLL", "BASECALCPREV", "VALORPREV"});
}

using G = ServiceNoteGateway;

// The key of a record as the listing names it, and the order of the records: after the
// company and the unit.
QStringList chaveListada(const DocumentTable& t) { return keyNames(t, 2); }

// The four marks are company, unit, first date and last date, both days included; selecao binds
// its values in this order. The blanks at both ends separate the clause from the table name and
// from ORDER BY.
const QString kPeriodo = u" WHERE CODIGOEMP = ? AND CODIGOUNIDADE = ? AND DATAEMISSAO >= ? AND DATAEMISSAO <= ? "_s;

// The records of a table within the unit and period, in key order.
std::function<SelecaoIN86(int, const QString&, const QString&, const QString&)> selecao(const DocumentTable& t) {
    // The statement is put together once, when the Config is made, and the function returned keeps
    // its own copy of the text.
    const QString sql = u"SELECT "_s + columnList(t) + u" FROM "_s + t.config().table + kPeriodo + u"ORDER BY "_s +
                        chaveListada(t).join(u", "_s);
    return [sql](int, const QString& unidade, const QString& ini, const QString& fim) {
        // The company is read from the session at each run, while unit and dates come from the
        // caller. The leading number plays no part in these selections.
        return SelecaoIN86{sql, {gSessao().gCodigoEmp, unidade, ini, fim}};
    };
}



// Both endings begin with "de", so the text put before them in a title has to end in a blank.
const QString kProprias = u"de Notas Fiscais de Serviço não Sujeitas ao ICMS Emitidas pela Pessoa Jurídica"_s;
const QString kTerceiros = u"de Notas Fiscais de Serviço não Sujeitas ao ICMS Emitidas por Terceiros"_s;

}  // namespace

MontadorRegistro MontadorServicosProprios(const QString& variante) {
    QList<FieldWriting> c = referencia(false);
    // Among the own notes only the headers carry the participant, so it is added here and not by
    // referencia. The record then runs from 1 to 10: reference, participant, amounts 5 to 9 and
    // CANCELADA.
    c << FieldWriting{4, Formato::Texto, "CODPARTICIPANTE"};
    c << valores(5, {"VALORTOTALSERV", "VALORTOTALDESC", "ALIQUOTAIRRF", "BASECALCIRRF", "VALORIRRF"});
    c << FieldWriting{10, Formato::Texto, "CANCELADA"};
    return recordBuilder(G::ownHeaders(), c, variante);
}

MontadorRegistro MontadorItensServicoProprios(const QString& variante) {
    QList<FieldWriting> c = referencia(false) + serviceItemWriting(4);
    return recordBuilder(G::ownLines(), c, variante);
}

MontadorRegistro MontadorComplementoServicoProprio() {
    QList<FieldWriting> c = referencia(false);
    // Fields 6 and 7 and fields 10 and 11 are left out on purpose: they are the PIS and COFINS
    // pairs, which the two RegraParPisCofins calls add from 6 and from 10 on. Renumbering the list
    // means changing those starts too.
    c << QList<FieldWriting>{{4, Formato::NumeroDocumento, "LINHA"}, {5, Formato::Texto, "STRIBPIS"},
                      {8, Formato::NumeroCortado, "VALORPIS", 2}, {9, Formato::Texto, "STRIBCOFINS"},
                      {12, Formato::NumeroCortado, "VALORCOFINS", 2}, {13, Formato::Data, "DATAAPROP"}};
    MontadorRegistro m = recordBuilder(G::ownLineTaxes(), c);
    RegraParPisCofins(m, 6, u"PIS"_s, Formato::NumeroCortado);
    RegraParPisCofins(m, 10, u"COFINS"_s, Formato::NumeroCortado);
    return m;
}

MontadorRegistro MontadorRetencaoServicoProprio() {
    return recordBuilder(G::ownWithheld(), referencia(false) + camposRetencao(4));
}

MontadorRegistro MontadorServicosTerceiros() {
    QList<FieldWriting> c = referencia(true);
    c << valores(5, {"VALORTOTALSERV", "VALORTOTALDESC", "ALIQUOTAIRRF", "BASECALCIRRF", "VALORIRRF"});
    return recordBuilder(G::thirdPartyHeaders(), c);
}

MontadorRegistro MontadorItensServicoTerceiros() {
    return recordBuilder(G::thirdPartyLines(), referencia(true) + serviceItemWriting(5));
}

MontadorRegistro MontadorComplementoServicoTerceiros() {
    QList<FieldWriting> c = referencia(true);
    c << QList<FieldWriting>{{5, Formato::NumeroDocumento, "LINHA"}, {6, Formato::Texto, "STRIBPIS"}};
    // The same gaps as in the own notes, moved by the participant and the credit parts: the pairs
    // take 7 and 8, then 14 and 15, while the amounts take 9 to 12 and 16 to 19, leaving 20 for
    // the date.
    c << valores(9, {"VALORTEPIS", "VALORTIPIS", "VALORNTIPIS", "VALORPIS"});
    c << FieldWriting{13, Formato::Texto, "STRIBCOFINS"};
    c << valores(16, {"VALORTECOFINS", "VALORTICOFINS", "VALORNTICOFINS", "VALORCOFINS"});
    c << FieldWriting{20, Formato::Data, "DATAAPROP"};
    MontadorRegistro m = recordBuilder(G::thirdPartyLineTaxes(), c);
    RegraParPisCofins(m, 7, u"PIS"_s, Formato::NumeroCortado);
    RegraParPisCofins(m, 14, u"COFINS"_s, Formato::NumeroCortado);
    return m;
}

MontadorRegistro MontadorRetencaoServicoTerceiros() {
    return recordBuilder(G::thirdPartyWithheld(), referencia(true) + camposRetencao(5));
}

ConfigGerador ConfigServicosProprios() {
    ConfigGerador c = noteFileWindow(u"frmMovQZFISNFSMExp"_s, u"Gera Arquivo da Receita "_s + kProprias,
                                     G::ownHeaders().config().table, false);
    c.selecao = selecao(G::ownHeaders());
    // The variant and montadorDaVariante work together: the text found by the first is the
    // argument of the second. Files with a single layout set montador instead.
    c.variante = VarianteCabecalhos;
    c.montadorDaVariante = MontadorServicosProprios;
    return c;
}

ConfigGerador ConfigItensServicoProprios() {
    ConfigGerador c = noteFileWindow(u"frmMovQZFISNFSIExp"_s, u"Gera Arquivo da Receita de Itens "_s + kProprias,
                                     G::ownLines().config().table, false);
    c.selecao = selecao(G::ownLines());
    // The lines use the headers' own variant function, so both files of one period get matching
    // layouts.
    c.variante = VarianteCabecalhos;
    c.montadorDaVariante = MontadorItensServicoProprios;
    return c;
}

ConfigGerador ConfigComplementoServicoProprio() {
    ConfigGerador c = noteFileWindow(u"frmMovQZFISNFSIExpPC"_s,
                                     u"Gera Arquivo da Receita de Complemento de linhas "_s + kProprias,
                                     G::ownLineTaxes().config().table, false);
    c.selecao = selecao(G::ownLineTaxes());
    c.montador = MontadorComplementoServicoProprio;
    return c;
}

ConfigGerador ConfigRetencaoServicoProprio() {
    ConfigGerador c = noteFileWindow(u"frmMovQZFISNFSMRsExp"_s,
                                     u"Gera Arquivo da Receita de Complemento "_s + kProprias,
                                     G::ownWithheld().config().table, false);
    c.selecao = selecao(G::ownWithheld());
    c.montador = MontadorRetencaoServicoProprio;
    return c;
}

ConfigGerador ConfigServicosTerceiros() {
    // The form name is written again in kGeradores, and the two must stay equal.
    ConfigGerador c = noteFileWindow(u"frmMovQZFISNFSTMExp"_s, u"Gera Arquivo da Receita "_s + kTerceiros,
                                     G::thirdPartyHeaders().config().table, false);
    c.selecao = selecao(G::thirdPartyHeaders());
    c.montador = MontadorServicosTerceiros;
    return c;
}

ConfigGerador ConfigItensServicoTerceiros() {
    ConfigGerador c = noteFileWindow(u"frmMovQZFISNFSTIExp"_s, u"Gera Arquivo da Receita de Itens "_s + kTerceiros,
                                     G::thirdPartyLines().config().table, false);
    c.selecao = selecao(G::thirdPartyLines());
    c.montador = MontadorItensServicoTerceiros;
    return c;
}

ConfigGerador ConfigComplementoServicoTerceiros() {
    ConfigGerador c = noteFileWindow(u"frmMovQZFISNFSTIExpPCe"_s,
                                     u"Gera Arquivo da Receita de Complemento de linhas "_s + kTerceiros,
                                     G::thirdPartyLineTaxes().config().table, false);
    c.selecao = selecao(G::thirdPartyLineTaxes());
    c.montador = MontadorComplementoServicoTerceiros;
    return c;
}

ConfigGerador ConfigRetencaoServicoTerceiros() {
    ConfigGerador c = noteFileWindow(u"frmMovQZFISNFSTMReExp"_s,
                                     u"Gera Arquivo da Receita de Complemento de header "_s + kTerceiros,
                                     G::thirdPartyWithheld().config().table, false);
    c.selecao = selecao(G::thirdPartyWithheld());
    c.montador = MontadorRetencaoServicoTerceiros;
    return c;
}

namespace {
// Holding the function and not a finished Config means that nothing is built until a window is
// asked for.
struct Gerador {
    const char* nome;
    ConfigGerador (*config)();
};
const Gerador kGeradores[] = {
    {"frmMovQZFISNFSMExp", ConfigServicosProprios},
    {"frmMovQZFISNFSIExp", ConfigItensServicoProprios},
    {"frmMovQZFISNFSIExpPC", ConfigComplementoServicoProprio},
    {"frmMovQZFISNFSMRsExp", ConfigRetencaoServicoProprio},
    {"frmMovQZFISNFSTMExp", ConfigServicosTerceiros},
    {"frmMovQZFISNFSTIExp", ConfigItensServicoTerceiros},
    {"frmMovQZFISNFSTIExpPCe", ConfigComplementoServicoTerceiros},
    {"frmMovQZFISNFSTMReExp", ConfigRetencaoServicoTerceiros},
};
}  // namespace

// Every call makes a new window without a parent, which the caller must own. The name has to match
// exactly, capitals included.
QWidget* NovoGeradorServicos(const QString& nome) {
    for (const Gerador& g : kGeradores)
        if (nome == QLatin1String(g.nome)) return new JanelaGeradorIN86(g.config());
    return nullptr;
}

QStringList NomesGeradoresServicos() {
    QStringList l;
    // The names come in the order of kGeradores, so an entry added there appears here and can be
    // opened without further changes.
    for (const Gerador& g : kGeradores) l << QString::fromLatin1(g.nome);
    return l;
}

}  // namespace vexqz::in86
