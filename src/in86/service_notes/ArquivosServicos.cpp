#include "in86/service_notes/ArquivosServicos.h"

#include "common/Session.h"
#include "in86/frame/LayoutFields.h"
#include "in86/goods_notes/ArquivosComplementos.h"
#include "in86/goods_notes/ArquivosNotas.h"

namespace vexqz::in86 {

using namespace Qt::StringLiterals;

namespace {

using Campo = FieldWriting;

// Amounts (and 5-character rates) with two implied decimals, from the field seq on.
QList<Campo> valores(int seq, std::initializer_list<const char*> colunas) {
    QList<Campo> l;
    for (const char* c : colunas) l << Campo{seq++, Formato::Numero, c, 2};
    return l;
}

// The note's reference at the head of every record: series, number, date (and the
// participant for notes of third parties).
QList<Campo> referencia(bool participante) {
    QList<Campo> l{{1, Formato::Texto, "SERIE"}, {2, Formato::NumeroDocumento, "NUMERO"},
                   {3, Formato::Data, "DATAEMISSAO"}};
    if (participante) l << Campo{4, Formato::Texto, "CODPARTICIPANTE"};
    return l;
}

QList<Campo> camposItem(int seq) {
    QList<Campo> l{{seq, Formato::NumeroDocumento, "LINHA"},
                   {seq + 1, Formato::Texto, "SERVICO"},
                   {seq + 2, Formato::Texto, "DESCRICAO"}};
    l << valores(seq + 3, {"VALORTOTALSERV", "VALORTOTALDESC", "ALIQUOTAISS", "BASECALCISS", "VALORISS"});
    return l;
}

QList<Campo> camposRetencao(int seq) {
    return valores(seq, {"ALIQPIS", "BASECALCPIS", "VALORPIS", "ALIQCOFINS", "BASECALCCOFINS", "VALORCOFINS",
                         "ALIQCSLL", "BASECALCCSLL", "VALORCSLL", "BASECALCPREV", "VALORPREV"});
}

const QStringList kChavePropria{u"SERIE"_s, u"NUMERO"_s};
const QStringList kChaveTerceiros{u"CODPARTICIPANTE"_s, u"SERIE"_s, u"NUMERO"_s};
const QString kPeriodo = u" WHERE CODIGOEMP = ? AND CODIGOUNIDADE = ? AND DATAEMISSAO >= ? AND DATAEMISSAO <= ? "_s;

const QString kColunasCabecalho = u"VALORTOTALSERV, VALORTOTALDESC, ALIQUOTAIRRF, BASECALCIRRF, VALORIRRF"_s;
const QString kColunasItem = u"LINHA, SERVICO, DESCRICAO, VALORTOTALSERV, VALORTOTALDESC, ALIQUOTAISS, BASECALCISS, "
                             "VALORISS"_s;
const QString kColunasPares = u"LINHA, STRIBPIS, BASECALCPIS, ALIQPIS, QTDBASECALCPIS, QTDALIQPIS, "_s;
const QString kColunasRetencao = u"ALIQPIS, BASECALCPIS, VALORPIS, ALIQCOFINS, BASECALCCOFINS, VALORCOFINS, ALIQCSLL, "
                                 "BASECALCCSLL, VALORCSLL, BASECALCPREV, VALORPREV"_s;

// The selection of a table: its columns, the unit and period, its order.
std::function<SelecaoIN86(int, const QString&, const QString&, const QString&)> selecao(const QString& colunas,
                                                                                       const QString& tabela,
                                                                                       const QString& ordem) {
    return [=](int, const QString& unidade, const QString& ini, const QString& fim) {
        return SelecaoIN86{u"SELECT "_s + colunas + u" FROM "_s + tabela + kPeriodo + u"ORDER BY "_s + ordem,
                           {gSessao().gCodigoEmp, unidade, ini, fim}};
    };
}



const QString kProprias = u"de Notas Fiscais de Serviço não Sujeitas ao ICMS Emitidas pela Pessoa Jurídica"_s;
const QString kTerceiros = u"de Notas Fiscais de Serviço não Sujeitas ao ICMS Emitidas por Terceiros"_s;

}  // namespace

MontadorRegistro MontadorServicosProprios(const QString& variante) {
    QList<Campo> c = referencia(false);
    c << Campo{4, Formato::Texto, "CODPARTICIPANTE"};
    c << valores(5, {"VALORTOTALSERV", "VALORTOTALDESC", "ALIQUOTAIRRF", "BASECALCIRRF", "VALORIRRF"});
    c << Campo{10, Formato::Texto, "CANCELADA"};
    return MontadorRegistro(layoutWithFields(u"QZFisNFSrM"_s, variante, c), kChavePropria);
}

MontadorRegistro MontadorItensServicoProprios(const QString& variante) {
    QList<Campo> c = referencia(false) + camposItem(4);
    return MontadorRegistro(layoutWithFields(u"QZFisNFSrI"_s, variante, c), kChavePropria + QStringList{u"LINHA"_s});
}

MontadorRegistro MontadorComplementoServicoProprio() {
    QList<Campo> c = referencia(false);
    c << QList<Campo>{{4, Formato::NumeroDocumento, "LINHA"}, {5, Formato::Texto, "STRIBPIS"},
                      {8, Formato::Numero, "VALORPIS", 2},     {9, Formato::Texto, "STRIBCOFINS"},
                      {12, Formato::Numero, "VALORCOFINS", 2}, {13, Formato::Data, "DATAAPROP"}};
    MontadorRegistro m(layoutWithFields(u"QZFisNFSrIPC"_s, {}, c), kChavePropria + QStringList{u"LINHA"_s});
    RegraParPisCofins(m, 6, u"PIS"_s);
    RegraParPisCofins(m, 10, u"COFINS"_s);
    return m;
}

MontadorRegistro MontadorRetencaoServicoProprio() {
    return MontadorRegistro(layoutWithFields(u"QZFisNFSrMRs"_s, {}, referencia(false) + camposRetencao(4)), kChavePropria);
}

MontadorRegistro MontadorServicosTerceiros() {
    QList<Campo> c = referencia(true);
    c << valores(5, {"VALORTOTALSERV", "VALORTOTALDESC", "ALIQUOTAIRRF", "BASECALCIRRF", "VALORIRRF"});
    return MontadorRegistro(layoutWithFields(u"QZFisNFSrTM"_s, {}, c), kChaveTerceiros);
}

MontadorRegistro MontadorItensServicoTerceiros() {
    return MontadorRegistro(layoutWithFields(u"QZFisNFSrTI"_s, {}, referencia(true) + camposItem(5)),
                            kChaveTerceiros + QStringList{u"LINHA"_s});
}

MontadorRegistro MontadorComplementoServicoTerceiros() {
    QList<Campo> c = referencia(true);
    c << QList<Campo>{{5, Formato::NumeroDocumento, "LINHA"}, {6, Formato::Texto, "STRIBPIS"}};
    c << valores(9, {"VALORTEPIS", "VALORTIPIS", "VALORNTIPIS", "VALORPIS"});
    c << Campo{13, Formato::Texto, "STRIBCOFINS"};
    c << valores(16, {"VALORTECOFINS", "VALORTICOFINS", "VALORNTICOFINS", "VALORCOFINS"});
    c << Campo{20, Formato::Data, "DATAAPROP"};
    MontadorRegistro m(layoutWithFields(u"QZFisNFSrTIPCe"_s, {}, c), kChaveTerceiros + QStringList{u"LINHA"_s});
    RegraParPisCofins(m, 7, u"PIS"_s);
    RegraParPisCofins(m, 14, u"COFINS"_s);
    return m;
}

MontadorRegistro MontadorRetencaoServicoTerceiros() {
    return MontadorRegistro(layoutWithFields(u"QZFisNFSrTMRe"_s, {}, referencia(true) + camposRetencao(5)), kChaveTerceiros);
}

ConfigGerador ConfigServicosProprios() {
    ConfigGerador c = noteFileWindow(u"frmMovQZFISNFSMExp"_s, u"Gera Arquivo da Receita "_s + kProprias,
                                     u"QZFisNFSrM"_s, false);
    c.selecao = selecao(u"SERIE, NUMERO, DATAEMISSAO, CODPARTICIPANTE, "_s + kColunasCabecalho + u", CANCELADA"_s,
                        u"QZFisNFSrM"_s, u"SERIE, NUMERO"_s);
    c.variante = VarianteCabecalhos;
    c.montadorDaVariante = MontadorServicosProprios;
    return c;
}

ConfigGerador ConfigItensServicoProprios() {
    ConfigGerador c = noteFileWindow(u"frmMovQZFISNFSIExp"_s, u"Gera Arquivo da Receita de Itens "_s + kProprias,
                                     u"QZFisNFSrI"_s, false);
    c.selecao = selecao(u"SERIE, NUMERO, DATAEMISSAO, "_s + kColunasItem, u"QZFisNFSrI"_s, u"SERIE, NUMERO, LINHA"_s);
    c.variante = VarianteCabecalhos;
    c.montadorDaVariante = MontadorItensServicoProprios;
    return c;
}

ConfigGerador ConfigComplementoServicoProprio() {
    ConfigGerador c = noteFileWindow(u"frmMovQZFISNFSIExpPC"_s,
                                     u"Gera Arquivo da Receita de Complemento de linhas "_s + kProprias,
                                     u"QZFisNFSrIPC"_s, false);
    c.selecao = selecao(u"SERIE, NUMERO, DATAEMISSAO, "_s + kColunasPares +
                            u"VALORPIS, STRIBCOFINS, BASECALCCOFINS, ALIQCOFINS, QTDBASECALCCOFINS, QTDALIQCOFINS, "
                            "VALORCOFINS, DATAAPROP"_s,
                        u"QZFisNFSrIPC"_s, u"SERIE, NUMERO, LINHA"_s);
    c.montador = MontadorComplementoServicoProprio;
    return c;
}

ConfigGerador ConfigRetencaoServicoProprio() {
    ConfigGerador c = noteFileWindow(u"frmMovQZFISNFSMRsExp"_s,
                                     u"Gera Arquivo da Receita de Complemento "_s + kProprias, u"QZFisNFSrMRs"_s,
                                     false);
    c.selecao = selecao(u"SERIE, NUMERO, DATAEMISSAO, "_s + kColunasRetencao, u"QZFisNFSrMRs"_s, u"SERIE, NUMERO"_s);
    c.montador = MontadorRetencaoServicoProprio;
    return c;
}

ConfigGerador ConfigServicosTerceiros() {
    ConfigGerador c = noteFileWindow(u"frmMovQZFISNFSTMExp"_s, u"Gera Arquivo da Receita "_s + kTerceiros,
                                     u"QZFisNFSrTM"_s, false);
    c.selecao = selecao(u"CODPARTICIPANTE, SERIE, NUMERO, DATAEMISSAO, "_s + kColunasCabecalho, u"QZFisNFSrTM"_s,
                        u"CODPARTICIPANTE, SERIE, NUMERO"_s);
    c.montador = MontadorServicosTerceiros;
    return c;
}

ConfigGerador ConfigItensServicoTerceiros() {
    ConfigGerador c = noteFileWindow(u"frmMovQZFISNFSTIExp"_s, u"Gera Arquivo da Receita de Itens "_s + kTerceiros,
                                     u"QZFisNFSrTI"_s, false);
    c.selecao = selecao(u"CODPARTICIPANTE, SERIE, NUMERO, DATAEMISSAO, "_s + kColunasItem, u"QZFisNFSrTI"_s,
                        u"CODPARTICIPANTE, SERIE, NUMERO, LINHA"_s);
    c.montador = MontadorItensServicoTerceiros;
    return c;
}

ConfigGerador ConfigComplementoServicoTerceiros() {
    ConfigGerador c = noteFileWindow(u"frmMovQZFISNFSTIExpPCe"_s,
                                     u"Gera Arquivo da Receita de Complemento de linhas "_s + kTerceiros,
                                     u"QZFisNFSrTIPCe"_s, false);
    c.selecao = selecao(u"CODPARTICIPANTE, SERIE, NUMERO, DATAEMISSAO, "_s + kColunasPares +
                            u"VALORTEPIS, VALORTIPIS, VALORNTIPIS, VALORPIS, STRIBCOFINS, BASECALCCOFINS, ALIQCOFINS, "
                            "QTDBASECALCCOFINS, QTDALIQCOFINS, VALORTECOFINS, VALORTICOFINS, VALORNTICOFINS, "
                            "VALORCOFINS, DATAAPROP"_s,
                        u"QZFisNFSrTIPCe"_s, u"CODPARTICIPANTE, SERIE, NUMERO, LINHA"_s);
    c.montador = MontadorComplementoServicoTerceiros;
    return c;
}

ConfigGerador ConfigRetencaoServicoTerceiros() {
    ConfigGerador c = noteFileWindow(u"frmMovQZFISNFSTMReExp"_s,
                                     u"Gera Arquivo da Receita de Complemento de header "_s + kTerceiros,
                                     u"QZFisNFSrTMRe"_s, false);
    c.selecao = selecao(u"CODPARTICIPANTE, SERIE, NUMERO, DATAEMISSAO, "_s + kColunasRetencao, u"QZFisNFSrTMRe"_s,
                        u"CODPARTICIPANTE, SERIE, NUMERO"_s);
    c.montador = MontadorRetencaoServicoTerceiros;
    return c;
}

namespace {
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

QWidget* NovoGeradorServicos(const QString& nome) {
    for (const Gerador& g : kGeradores)
        if (nome == QLatin1String(g.nome)) return new JanelaGeradorIN86(g.config());
    return nullptr;
}

QStringList NomesGeradoresServicos() {
    QStringList l;
    for (const Gerador& g : kGeradores) l << QString::fromLatin1(g.nome);
    return l;
}

}  // namespace vexqz::in86
