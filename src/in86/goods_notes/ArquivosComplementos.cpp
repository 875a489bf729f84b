#include "in86/goods_notes/ArquivosComplementos.h"

#include "common/Session.h"
#include "in86/frame/LayoutFields.h"
#include "common/Valor.h"
#include "in86/goods_notes/ArquivosNotas.h"

namespace vexqz::in86 {

using namespace Qt::StringLiterals;

namespace {

using Campo = FieldWriting;

// One tax of a PIS/Cofins complement: the quantity pair when the rate per unit is not 0,
// else the percent pair; the rate with 4 implied decimals, the base with 3 either way.
void regraPar(MontadorRegistro& m, int seqAliquota, const QString& imposto) {
    const QList<CampoLayout>& campos = m.layout().campos;
    CampoLayout aliquota, base;
    for (const CampoLayout& c : campos) {
        if (c.seq == seqAliquota) aliquota = c;
        if (c.seq == seqAliquota + 1) base = c;
    }
    aliquota.formato = base.formato = Formato::Numero;
    aliquota.decimais = 4;
    base.decimais = 3;
    auto porQuantidade = [imposto](const QSqlRecord& r) {
        return !Valor::fromVariant(r.value(u"QTDALIQ"_s + imposto)).isZero();
    };
    m.defineRegra(seqAliquota, [=](const QSqlRecord& r, QString* motivo) {
        const QString coluna = porQuantidade(r) ? u"QTDALIQ"_s : u"ALIQ"_s;
        return FormataCampo(aliquota, r.value(coluna + imposto), motivo);
    });
    m.defineRegra(seqAliquota + 1, [=](const QSqlRecord& r, QString* motivo) {
        const QString coluna = porQuantidade(r) ? u"QTDBASECALC"_s : u"BASECALC"_s;
        return FormataCampo(base, r.value(coluna + imposto), motivo);
    });
}

const QString kPares = u"STRIBPIS, ALIQPIS, BASECALCPIS, QTDALIQPIS, QTDBASECALCPIS, STRIBCOFINS, ALIQCOFINS, "
                       "BASECALCCOFINS, QTDALIQCOFINS, QTDBASECALCCOFINS, "_s;
const QString kCreditos = u"VALORTEPIS, VALORTIPIS, VALORNTIPIS, VALORPIS, VALORTECOFINS, VALORTICOFINS, "
                          "VALORNTICOFINS, VALORCOFINS, DATAAPROP"_s;
const QString kRetidos = u"ALIQPIS, BASECALCPIS, VALORPIS, ALIQCOFINS, BASECALCCOFINS, VALORCOFINS, ALIQIRRF, "
                         "BASECALCIRRF, VALORIRRF, ALIQCSLL, BASECALCCSLL, VALORCSLL, BASECALCPREV, VALORPREV"_s;

// The complement's note header entered in the period (third parties' notes).
QString entradaDoCabecalho(const QString& tabela) {
    return u"EXISTS (SELECT 1 FROM QZFisNFTrM H WHERE H.CODIGOEMP = %1.CODIGOEMP AND H.CODIGOUNIDADE = "
           "%1.CODIGOUNIDADE AND H.CODPARTICIPANTE = %1.CODPARTICIPANTE AND H.TIPODOCUMENTO = %1.TIPODOCUMENTO AND "
           "H.SERIE = %1.SERIE AND H.NUMERO = %1.NUMERO AND H.DATAENTRADA >= ? AND H.DATAENTRADA <= ?)"_s.arg(tabela);
}

// The credit parts of an entry line, from the first PIS value field.
QList<Campo> creditos(int pis, int cofins) {
    return {{pis, Formato::Numero, "VALORTEPIS", 2},       {pis + 1, Formato::Numero, "VALORTIPIS", 2},
            {pis + 2, Formato::Numero, "VALORNTIPIS", 2},  {pis + 3, Formato::Numero, "VALORPIS", 2},
            {cofins, Formato::Numero, "VALORTECOFINS", 2}, {cofins + 1, Formato::Numero, "VALORTICOFINS", 2},
            {cofins + 2, Formato::Numero, "VALORNTICOFINS", 2}, {cofins + 3, Formato::Numero, "VALORCOFINS", 2}};
}

// The withheld taxes from the first rate: PIS, Cofins, IRRF, CSLL (rate, base, value), then
// the social-security base and value; all with 2 implied decimals.
QList<Campo> retidos(int primeiro) {
    const char* colunas[] = {"ALIQPIS",  "BASECALCPIS",  "VALORPIS",  "ALIQCOFINS",   "BASECALCCOFINS",
                             "VALORCOFINS", "ALIQIRRF",  "BASECALCIRRF", "VALORIRRF", "ALIQCSLL",
                             "BASECALCCSLL", "VALORCSLL", "BASECALCPREV", "VALORPREV"};
    QList<Campo> l;
    for (int i = 0; i < 14; ++i) l << Campo{primeiro + i, Formato::Numero, colunas[i], 2};
    return l;
}


}  // namespace

MontadorRegistro MontadorComplementoSaida() {
    const QList<Campo> c{{1, Formato::Texto, "TIPODOCUMENTO"},   {2, Formato::Texto, "SERIE"},
                         {3, Formato::NumeroDocumento, "NUMERO"}, {4, Formato::Data, "DATAEMISSAO"},
                         {5, Formato::NumeroDocumento, "LINHA"},  {6, Formato::Texto, "STRIBPIS"},
                         {9, Formato::Numero, "VALORPIS", 2},     {10, Formato::Texto, "STRIBCOFINS"},
                         {13, Formato::Numero, "VALORCOFINS", 2}, {14, Formato::Data, "DATAAPROP"}};
    MontadorRegistro m(layoutWithFields(u"QZFisNFPJIPC"_s, QString(), c), {u"TIPO"_s, u"NUMERO"_s, u"LINHA"_s});
    regraPar(m, 7, u"PIS"_s);
    regraPar(m, 11, u"COFINS"_s);
    return m;
}

MontadorRegistro MontadorComplementoEntrada() {
    QList<Campo> c{{1, Formato::Texto, "TIPODOCUMENTO"},   {2, Formato::Texto, "SERIE"},
                   {3, Formato::NumeroDocumento, "NUMERO"}, {4, Formato::Data, "DATAEMISSAO"},
                   {5, Formato::NumeroDocumento, "LINHA"},  {6, Formato::Texto, "STRIBPIS"},
                   {13, Formato::Texto, "STRIBCOFINS"},     {20, Formato::Data, "DATAAPROP"}};
    c << creditos(9, 16);
    MontadorRegistro m(layoutWithFields(u"QZFisNFPJIPCe"_s, QString(), c), {u"TIPO"_s, u"NUMERO"_s, u"LINHA"_s});
    regraPar(m, 7, u"PIS"_s);
    regraPar(m, 14, u"COFINS"_s);
    return m;
}

MontadorRegistro MontadorComplementoTerceiros() {
    QList<Campo> c{{1, Formato::Texto, "TIPODOCUMENTO"},   {2, Formato::Texto, "SERIE"},
                   {3, Formato::NumeroDocumento, "NUMERO"}, {4, Formato::Data, "DATAEMISSAO"},
                   {5, Formato::Texto, "CODPARTICIPANTE"},  {6, Formato::NumeroDocumento, "LINHA"},
                   {7, Formato::Texto, "STRIBPIS"},         {14, Formato::Texto, "STRIBCOFINS"},
                   {21, Formato::Data, "DATAAPROP"}};
    c << creditos(10, 17);
    MontadorRegistro m(layoutWithFields(u"QZFisNFTrIPCe"_s, QString(), c),
                       {u"CODPARTICIPANTE"_s, u"TIPODOCUMENTO"_s, u"SERIE"_s, u"NUMERO"_s, u"LINHA"_s});
    regraPar(m, 8, u"PIS"_s);
    regraPar(m, 15, u"COFINS"_s);
    return m;
}

MontadorRegistro MontadorRetencaoSaida() {
    QList<Campo> c{{1, Formato::Texto, "TIPODOCUMENTO"}, {2, Formato::Texto, "SERIE"},
                   {3, Formato::NumeroDocumento, "NUMERO"}, {4, Formato::Data, "DATAEMISSAO"}};
    c << retidos(5);
    return MontadorRegistro(layoutWithFields(u"QZFisNFPJMRs"_s, QString(), c), {u"TIPO"_s, u"NUMERO"_s});
}

MontadorRegistro MontadorRetencaoEntrada() {
    QList<Campo> c{{1, Formato::Texto, "TIPODOCUMENTO"}, {2, Formato::Texto, "SERIE"},
                   {3, Formato::NumeroDocumento, "NUMERO"}, {4, Formato::Data, "DATAEMISSAO"},
                   {19, Formato::Numero, "ALIQPREVR", 2},   {20, Formato::Numero, "BASECALCPREVR", 2},
                   {21, Formato::Numero, "VALORPREVR", 2}};
    c << retidos(5);
    return MontadorRegistro(layoutWithFields(u"QZFisNFPJMRe"_s, QString(), c), {u"TIPO"_s, u"NUMERO"_s});
}

MontadorRegistro MontadorRetencaoTerceiros() {
    QList<Campo> c{{1, Formato::Texto, "TIPODOCUMENTO"},   {2, Formato::Texto, "SERIE"},
                   {3, Formato::NumeroDocumento, "NUMERO"}, {4, Formato::Data, "DATAEMISSAO"},
                   {5, Formato::Texto, "CODPARTICIPANTE"}};
    c << retidos(6);
    return MontadorRegistro(layoutWithFields(u"QZFisNFTrMRe"_s, QString(), c),
                            {u"CODPARTICIPANTE"_s, u"TIPODOCUMENTO"_s, u"SERIE"_s, u"NUMERO"_s});
}

SelecaoIN86 SelecaoComplementoSaida(int, const QString& unidade, const QString& ini, const QString& fim) {
    return {u"SELECT TIPO, NUMERO, LINHA, TIPODOCUMENTO, SERIE, DATAEMISSAO, "_s + kPares +
                u"VALORPIS, VALORCOFINS, DATAAPROP FROM QZFisNFPJIPC WHERE CODIGOEMP = ? AND CODIGOUNIDADE = ? AND "
                "DATAEMISSAO >= ? AND DATAEMISSAO <= ? ORDER BY DATAEMISSAO, TIPO, NUMERO, LINHA"_s,
            {gSessao().gCodigoEmp, unidade, ini, fim}};
}

SelecaoIN86 SelecaoComplementoEntrada(int, const QString& unidade, const QString& ini, const QString& fim) {
    return {u"SELECT TIPO, NUMERO, LINHA, TIPODOCUMENTO, SERIE, DATAEMISSAO, "_s + kPares + kCreditos +
                u" FROM QZFisNFPJIPCe WHERE CODIGOEMP = ? AND CODIGOUNIDADE = ? AND DATAEMISSAO >= ? AND "
                "DATAEMISSAO <= ? ORDER BY DATAEMISSAO, TIPO, NUMERO, LINHA"_s,
            {gSessao().gCodigoEmp, unidade, ini, fim}};
}

SelecaoIN86 SelecaoComplementoTerceiros(int, const QString& unidade, const QString& ini, const QString& fim) {
    // By participant, model, series, number and line: the whole key, the participant included.
    return {u"SELECT CODPARTICIPANTE, TIPODOCUMENTO, SERIE, NUMERO, LINHA, DATAEMISSAO, "_s + kPares + kCreditos +
                u" FROM QZFisNFTrIPCe C WHERE CODIGOEMP = ? AND CODIGOUNIDADE = ? AND "_s + entradaDoCabecalho(u"C"_s) +
                u" ORDER BY CODPARTICIPANTE, TIPODOCUMENTO, SERIE, NUMERO, LINHA"_s,
            {gSessao().gCodigoEmp, unidade, ini, fim}};
}

SelecaoIN86 SelecaoRetencaoSaida(int, const QString& unidade, const QString& ini, const QString& fim) {
    return {u"SELECT TIPO, NUMERO, TIPODOCUMENTO, SERIE, DATAEMISSAO, "_s + kRetidos +
                u" FROM QZFisNFPJMRs WHERE CODIGOEMP = ? AND CODIGOUNIDADE = ? AND DATAEMISSAO >= ? AND "
                "DATAEMISSAO <= ? ORDER BY DATAEMISSAO, TIPO, NUMERO"_s,
            {gSessao().gCodigoEmp, unidade, ini, fim}};
}

SelecaoIN86 SelecaoRetencaoEntrada(int, const QString& unidade, const QString& ini, const QString& fim) {
    return {u"SELECT TIPO, NUMERO, TIPODOCUMENTO, SERIE, DATAEMISSAO, "_s + kRetidos +
                u", ALIQPREVR, BASECALCPREVR, VALORPREVR FROM QZFisNFPJMRe WHERE CODIGOEMP = ? AND CODIGOUNIDADE = ? AND "
                "DATAEMISSAO >= ? AND DATAEMISSAO <= ? ORDER BY DATAEMISSAO, TIPO, NUMERO"_s,
            {gSessao().gCodigoEmp, unidade, ini, fim}};
}

SelecaoIN86 SelecaoRetencaoTerceiros(int, const QString& unidade, const QString& ini, const QString& fim) {
    // The participant, model and series, then the number, so every run lists the notes alike.
    return {u"SELECT TIPODOCUMENTO, SERIE, NUMERO, DATAEMISSAO, CODPARTICIPANTE, "_s + kRetidos +
                u" FROM QZFisNFTrMRe C WHERE CODIGOEMP = ? AND CODIGOUNIDADE = ? AND "_s + entradaDoCabecalho(u"C"_s) +
                u" ORDER BY CODPARTICIPANTE, TIPODOCUMENTO, SERIE, NUMERO"_s,
            {gSessao().gCodigoEmp, unidade, ini, fim}};
}

ConfigGerador ConfigComplementoSaida() {
    ConfigGerador c = noteFileWindow(
        u"frmMovQZFISNFPIExpPC"_s,
        u"Gera Arquivo da Receita de Complemento PIS/Cofins da linha de Notas Fiscais da Saída Emitidas "
        "pela Pessoa Jurídica"_s, u"QZFisNFPJIPC"_s, false);
    c.hintGerar = u"Gera Arquivo da Receita de Complemento de PIS/Cofins da linha das Notas Fiscais da Saída Emitidas "
                  "pela Pessoa Jurídica conforme parâmetros informados"_s;
    c.selecao = SelecaoComplementoSaida;
    c.montador = MontadorComplementoSaida;
    c.regraPeriodo = RegraPeriodoItens;
    return c;
}

ConfigGerador ConfigComplementoEntrada() {
    ConfigGerador c = noteFileWindow(
        u"frmMovQZFISNFPIExpPCe"_s,
        u"Gera Arquivo da Receita de Complemento PIS/Cofins da linha de Notas Fiscais de Entrada "
        "Emitidas pela Pessoa Jurídica"_s, u"QZFisNFPJIPCe"_s, false);
    c.hintGerar = u"Gera Arquivo da Receita de Complemento de PIS/Cofins da linha das Notas Fiscais de Entrada "
                  "Emitidas pela Pessoa Jurídica conforme parâmetros informados"_s;
    c.selecao = SelecaoComplementoEntrada;
    c.montador = MontadorComplementoEntrada;
    c.regraPeriodo = RegraPeriodoItens;
    return c;
}

ConfigGerador ConfigComplementoTerceiros() {
    ConfigGerador c = noteFileWindow(
        u"frmMovQZFISNFTIExpPCe"_s,
        u"Gera Arquivo da Receita de de Complemento de linhas de Notas de Entrada Emitidas por "
        "Terceiros"_s, u"QZFisNFTrIPCe"_s, true);
    c.selecao = SelecaoComplementoTerceiros;
    c.montador = MontadorComplementoTerceiros;
    c.regraPeriodo = RegraPeriodoItens;
    return c;
}

ConfigGerador ConfigRetencaoSaida() {
    ConfigGerador c = noteFileWindow(
        u"frmMovQZFISNFPMRsExp"_s,
        u"Gera Arquivo da Receita de Complemento da Nota Fiscal da Saída Emitida pela Pessoa Jurídica"_s,
        u"QZFisNFPJMRs"_s, false);
    c.selecao = SelecaoRetencaoSaida;
    c.montador = MontadorRetencaoSaida;
    return c;
}

ConfigGerador ConfigRetencaoEntrada() {
    ConfigGerador c = noteFileWindow(
        u"frmMovQZFISNFPMReExp"_s,
        u"Gera Arquivo da Receita de Complemento de Nota Fiscal de Entrada Emitida pela Pessoa "
        "Jurídica"_s, u"QZFisNFPJMRe"_s, false);
    c.selecao = SelecaoRetencaoEntrada;
    c.montador = MontadorRetencaoEntrada;
    return c;
}

ConfigGerador ConfigRetencaoTerceiros() {
    ConfigGerador c = noteFileWindow(
        u"frmMovQZFISNFTMReExp"_s,
        u"Gera Arquivo da Receita de Complemento de Notas de Entrada Emitidas por Terceiros"_s, u"QZFisNFTrMRe"_s,
        true);
    c.selecao = SelecaoRetencaoTerceiros;
    c.montador = MontadorRetencaoTerceiros;
    return c;
}

void RegraParPisCofins(MontadorRegistro& m, int seqAliquota, const QString& imposto) {
    regraPar(m, seqAliquota, imposto);
}

}  // namespace vexqz::in86
