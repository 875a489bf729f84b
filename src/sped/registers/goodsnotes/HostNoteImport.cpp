#include "sped/registers/goodsnotes/HostNoteImport.h"

#include <QSqlQuery>

#include "sped/registers/documents/FalhasImportacao.h"
#include "sped/registers/documents/HostRow.h"
#include "sped/registers/participants/CadastroSped.h"
#include "common/Consultas.h"
#include "common/Dates.h"
#include "common/HostRowStream.h"
#include "common/Session.h"
#include "common/Texto.h"
#include "common/ErrorReport.h"
#include "frame/document/DocumentProtocol.h"
#include "platform/DialogService.h"
#include "platform/StatementReuse.h"
#include "platform/WriteBatch.h"
#include "shell/WindowRegistry.h"
#include "common/TextoArquivo.h"

namespace vexqz {

namespace {

const QString kModelos = QStringLiteral("('01', '1B', '04', '55', '65')");

const QString kSemNotas[3] = {
    QStringLiteral("Não existem Notas Fiscais de Saída a importar para os parâmetros informados"),
    QStringLiteral("Não existem Notas Fiscais de Recebimento a importar para os parâmetros informados"),
    QStringLiteral("Não existem Nota Fiscal Própia de Recebimento a importar para os parâmetros informados"),
};

// A failure that ends the run: the lock message, or the error box and then the program ends
// as after any unexpected error of the register.
struct FimDaExecucao {};

// A column of a host row by its name, its position found once a section: a record's value by
// name walks its fields, copying each, for every value of every row.
QSqlRecord campos(const QSqlRecord& row) { return row; }
QSqlRecord campos(const QSqlQuery& row) { return row.record(); }
template <class Linha>
int posicao(QHash<const char*, int>& posicoes, const Linha& row, const char* coluna) {
    auto it = posicoes.constFind(coluna);
    if (it == posicoes.cend()) it = posicoes.insert(coluna, campos(row).indexOf(QLatin1String(coluna)));
    return *it;
}
template <class Linha>
QString textoNaPosicao(QHash<const char*, int>& posicoes, const Linha& row, const char* coluna) {
    return docs::hostText(row, posicao(posicoes, row, coluna));
}
template <class Linha>
Valor valorNaPosicao(QHash<const char*, int>& posicoes, const Linha& row, const char* coluna) {
    return docs::hostAmount(row, posicao(posicoes, row, coluna));
}

// How the listing names a note.
QString rotuloNota(const ChaveNota& k) {
    return QStringLiteral("Nota Fiscal %1 série %2 de %3")
        .arg(k.numero.trimmed(), k.serie.trimmed(), k.participante.trimmed());
}

}  // namespace

void ImportacaoNotasHost::encerra(const DatabaseError& e, ResultadoImportacaoHost& r) {
    // Notes a failed commit took back were counted once: they are named before the run ends.
    if (m_loteDesfeito)
        docs::avisaFalhas(m_janela,
                          QStringLiteral("%1 Nota(s) Fiscal(is) não foram gravadas; as notas já cadastradas "
                                         "foram mantidas."),
                          r.naoGravadas);
    reportDatabaseError(nullptr, e);
    throw FimDaExecucao{};
}

ImportacaoNotasHost::ImportacaoNotasHost(const ParametrosImportacaoHost& parametros, QWidget* janela)
    : m_p(parametros), m_janela(janela) {
    m_p.unidade = padTexto(m_p.unidade, 8);
    // Type codes compare as the host stores them, blank-padded to 5 (an empty bound is five blanks).
    for (QString* t : {&m_p.docSaiInicial, &m_p.docSaiFinal, &m_p.docEntInicial, &m_p.docEntFinal,
                       &m_p.docNfeEntInicial, &m_p.docNfeEntFinal})
        *t = padTexto(*t, 5);
}

ResultadoImportacaoHost ImportacaoNotasHost::executa() {
    ResultadoImportacaoHost r;
    try {
        if (m_p.emissaoPropria) secao(0, r);
        if (m_p.emissaoTerceiros) secao(1, r);
        if (m_p.propriaEntrada) secao(2, r);
    } catch (const FimDaExecucao&) {
        r.interrompida = true;
    }
    return r;
}

QString ImportacaoNotasHost::indicadorFrete(const QString& condicao) {
    const QString cond = padTexto(condicao, 2);
    if (m_fretes.contains(cond)) return m_fretes.value(cond);
    QString indicador = QStringLiteral("9");
    try {
        const QVariant v = gBancoDados().scalar(
            QStringLiteral("SELECT IND_COND_ENTREGA FROM GRLACETR WHERE COND_ENTR_VENDA = ? ORDER BY 1 "), {cond});
        if (v.isValid() && !v.isNull()) indicador = v.toString();
    } catch (const DatabaseError& e) {
        // A lost connection ends the run, which tells it once.
        if (e.kind() == DbErrorKind::Lost) throw;
        reportDatabaseError(m_janela, e, kErrorsGoOn);
    }
    m_fretes.insert(cond, indicador);
    return indicador;
}

QString ImportacaoNotasHost::enquadramentoIpi(const QString& item, const QString& codigoFiscal) {
    const QString it = padTexto(item, 16);
    const QString cf = padTexto(codigoFiscal, 4);
    const QString chave = it + QLatin1Char('|') + cf;
    if (m_enquadramentos.contains(chave)) return m_enquadramentos.value(chave);
    QString cenq;
    try {
        cenq = gBancoDados()
                   .scalar(QStringLiteral(
                               "SELECT GRLATCST.ATCST_CENQ AS ATCST_CENQ FROM CSTADCIT, GRLATCST "
                               " WHERE CSTADCIT.ADCIT_EMPRESA  = ? "
                               "  AND  CSTADCIT.ADCIT_UNIDADE  = ? "
                               "  AND  CSTADCIT.ADCIT_COD_ITEM = ? "
                               "  AND  GRLATCST.ATCST_EMPRESA = CSTADCIT.ADCIT_EMPRESA "
                               "  AND  GRLATCST.ATCST_UNIDADE = CSTADCIT.ADCIT_UNIDADE "
                               "  AND  GRLATCST.ATCST_CLASS_FISCAL = CSTADCIT.ADCIT_CLASS_FISCAL "
                               "  AND  GRLATCST.ATCST_COD_FISCAL = ? "
                               " ORDER BY 1 "),
                           {gSessao().gCodigoEmp, m_p.unidade, it, cf})
                   .toString();
    } catch (const DatabaseError& e) {
        if (e.kind() == DbErrorKind::Lost) throw;
        reportDatabaseError(m_janela, e, kErrorsGoOn,
                            QStringLiteral("Erro obtendo informação da classificação fiscal do código de item: ") + it);
        cenq.clear();
    }
    if (cenq.trimmed().isEmpty()) cenq = QStringLiteral("999");
    m_enquadramentos.insert(chave, cenq);
    return cenq;
}

ImportacaoNotasHost::Sql ImportacaoNotasHost::filtroVendas() const {
    Sql s;
    s(QStringLiteral(" FROM VNDANFLN, VNDANFCD, GRLATINF, GRLACPAG "
                     " WHERE VNDANFCD.ANFCD_EMPRESA = ? AND VNDANFCD.ANFCD_UNIDADE = ? "
                     "  AND VNDANFCD.ANFCD_TIPO_NOTA = 'S' AND VNDANFCD.ANFCD_FLAG_NOTA <> ' ' "
                     "  AND VNDANFCD.ANFCD_DATA_EMISSAO BETWEEN ? AND ? "
                     "  AND VNDANFCD.ANFCD_TIPO_OPER BETWEEN ? AND ? "),
      {gSessao().gCodigoEmp, m_p.unidade, m_p.dataInicial, m_p.dataFinal, m_p.docSaiInicial, m_p.docSaiFinal});
    s(QStringLiteral("  AND GRLATINF.ATINF_EMPRESA = VNDANFCD.ANFCD_EMPRESA AND GRLATINF.ATINF_UNIDADE = VNDANFCD.ANFCD_UNIDADE "
                     "  AND GRLATINF.ATINF_TIPO_NOTA = VNDANFCD.ANFCD_TIPO_OPER AND GRLATINF.ATINF_MODELO IN ") +
      kModelos +
      QStringLiteral("  AND GRLACPAG.ACPAG_EMPRESA = VNDANFCD.ANFCD_EMPRESA AND GRLACPAG.ACPAG_UNIDADE = VNDANFCD.ANFCD_UNIDADE "
                     "  AND GRLACPAG.ACPAG_PRAZO_PAG = VNDANFCD.ANFCD_COND_PGTO "
                     "  AND VNDANFLN.ANFLN_EMPRESA = VNDANFCD.ANFCD_EMPRESA AND VNDANFLN.ANFLN_UNIDADE = VNDANFCD.ANFCD_UNIDADE "
                     "  AND VNDANFLN.ANFLN_TIPO_NOTA = VNDANFCD.ANFCD_TIPO_NOTA AND VNDANFLN.ANFLN_NUM_NOTA = VNDANFCD.ANFCD_NUM_NOTA "));
    if (m_p.soComDuplicata)
        s(QStringLiteral("  AND EXISTS (SELECT 1 FROM VNDANFDU WHERE VNDANFDU.ANFDU_EMPRESA = VNDANFCD.ANFCD_EMPRESA "
                         "  AND VNDANFDU.ANFDU_UNIDADE = VNDANFCD.ANFCD_UNIDADE AND VNDANFDU.ANFDU_TIPO_NOTA = VNDANFCD.ANFCD_TIPO_NOTA "
                         "  AND VNDANFDU.ANFDU_NUM_NOTA = VNDANFCD.ANFCD_NUM_NOTA) "));
    return s;
}

ImportacaoNotasHost::Sql ImportacaoNotasHost::filtroRecebimentos(int sec) const {
    const bool terceiros = sec == 1;
    Sql s;
    s(QStringLiteral(" FROM ADMANRMI, ADMANRMC, GRLATNFC "
                     " WHERE ADMANRMC.ANRMC_EMPRESA = ? AND ADMANRMC.ANRMC_UNIDADE = ? "
                     "  AND GRLATNFC.ATNFC_EMPRESA = ADMANRMC.ANRMC_EMPRESA AND GRLATNFC.ATNFC_UNIDADE = ADMANRMC.ANRMC_UNIDADE "
                     "  AND GRLATNFC.ATNFC_TIPO_NOTA = ADMANRMC.ANRMC_TIPO_NF "
                     "  AND ADMANRMI.ANRMI_EMPRESA = ADMANRMC.ANRMC_EMPRESA AND ADMANRMI.ANRMI_UNIDADE = ADMANRMC.ANRMC_UNIDADE "
                     "  AND ADMANRMI.ANRMI_NUM_NRM = ADMANRMC.ANRMC_NUM_NRM "
                     "  AND GRLATNFC.ATNFC_SINTEGRA IN ") +
          kModelos +
          QStringLiteral("  AND ADMANRMC.ANRMC_DATA_CHE BETWEEN ? AND ? "
                         "  AND ADMANRMC.ANRMC_TIPO_NF BETWEEN ? AND ? "),
      {gSessao().gCodigoEmp, m_p.unidade, m_p.dataInicial, m_p.dataFinal,
       terceiros ? m_p.docEntInicial : m_p.docNfeEntInicial, terceiros ? m_p.docEntFinal : m_p.docNfeEntFinal});
    // The issuer of the note is the receiving unit when its CNPJ is the one inside the access key.
    s(QStringLiteral("  AND %1 EXISTS (SELECT 1 FROM UNIDADE WHERE UNIDADE.CODIGOEMP = ADMANRMC.ANRMC_EMPRESA "
                     "  AND UNIDADE.CODIGO = ADMANRMC.ANRMC_UNIDADE AND UNIDADE.CGC = %2) ")
          .arg(terceiros ? QStringLiteral("NOT") : QString(),
               Substring(QStringLiteral("ADMANRMC.ANRMC_CHAVE_NFE"), 7, 14)));
    const bool credito = terceiros ? m_p.soCreditoTerceiros : m_p.soCreditoPropria;
    const QString soCredito = credito ? QStringLiteral(" WHERE REPRCREDITO = 'S'") : QString();
    s(QStringLiteral("  AND EXISTS (SELECT 1 FROM ADMANRMI L WHERE L.ANRMI_EMPRESA = ADMANRMC.ANRMC_EMPRESA "
                     "  AND L.ANRMI_UNIDADE = ADMANRMC.ANRMC_UNIDADE AND L.ANRMI_NUM_NRM = ADMANRMC.ANRMC_NUM_NRM "
                     "  AND (L.ANRMI_CST_PIS IN (SELECT CODIGO FROM QZSRFSTPis%1) "
                     "   OR L.ANRMI_CST_COFINS IN (SELECT CODIGO FROM QZSRFSTCofins%1))) ")
          .arg(soCredito));
    return s;
}

ImportacaoNotasHost::Sql ImportacaoNotasHost::consultaNotas(int sec) const {
    const QString cc = OperadorConcatenacao();
    Sql s;
    if (sec == 0) {
        const QString part = QStringLiteral("VNDANFCD.ANFCD_TIPO_EMPR %1 VNDANFCD.ANFCD_CLIENTE").arg(cc);
        const QString num = Substring(QStringLiteral("VNDANFCD.ANFCD_NUM_NOTA"), 2, 9);
        s(QStringLiteral(
              "SELECT VNDANFCD.ANFCD_EMPRESA AS EMPRESA, VNDANFCD.ANFCD_UNIDADE AS UNIDADE, 'S' AS TIPONOTA, "
              "GRLATINF.ATINF_MODELO AS MODELO, %1 AS PARTICIPANTE, %2 AS NUM_NOTA, VNDANFCD.ANFCD_SERIE_NF AS SERIE, "
              "VNDANFCD.ANFCD_FLAG_NOTA AS STATUS, VNDANFCD.ANFCD_CHAVE_NFE AS CHAVE_NFE, "
              "VNDANFCD.ANFCD_DATA_EMISSAO AS DATA_EMISSAO, VNDANFCD.ANFCD_DATA_ENT_SAI AS DATA_ENT_SAI, "
              "VNDANFCD.ANFCD_TOT_DUPL AS TOTALNOTA, SUM(VNDANFLN.ANFLN_VALOR_DSC) AS TOTALDESC, 0 AS TOTALABATNTRIB, "
              "VNDANFCD.ANFCD_TOT_PRODUT AS TOTALMERC, SUM(VNDANFLN.ANFLN_VALOR_FRETE) AS TOTALFRETE, "
              "SUM(VNDANFLN.ANFLN_VALOR_SEGURO) AS TOTALSEG, 0 AS TOTALDESPESAS, "
              "SUM(VNDANFLN.ANFLN_BASE_ICMS) AS BASE_ICMS, SUM(VNDANFLN.ANFLN_VALOR_ICMS) AS VALOR_ICMS, "
              "SUM(VNDANFLN.ANFLN_BASE_SUBST) AS BASE_SUB, SUM(VNDANFLN.ANFLN_VALOR_SUBST) AS VALOR_SUB, "
              "SUM(VNDANFLN.ANFLN_VALOR_IPI) AS VALOR_IPI, SUM(VNDANFLN.ANFLN_VALOR_PIS) AS VALOR_PIS, "
              "0 AS VALOR_PIS_ST, SUM(VNDANFLN.ANFLN_VALOR_COFINS) AS VALOR_COFINS, 0 AS VALOR_COFINS_ST, "
              "GRLACPAG.ACPAG_TIPO_PGTO AS TIPO_PGTO, VNDANFCD.ANFCD_FRETE AS TIPO_FRETE, "
              "VNDANFCD.ANFCD_NUM_NOTA AS NUM_NOTA_REAL, VNDANFCD.ANFCD_NATU_OPER AS NATU_OPER, "
              "GRLATINF.ATINF_FINALIDADE AS FINALIDADE ")
              .arg(part, num));
        const Sql f = filtroVendas();
        s(f.texto, f.params);
        s(QStringLiteral(" GROUP BY VNDANFCD.ANFCD_EMPRESA, VNDANFCD.ANFCD_UNIDADE, GRLATINF.ATINF_MODELO, %1, %2, "
                         "VNDANFCD.ANFCD_SERIE_NF, VNDANFCD.ANFCD_FLAG_NOTA, VNDANFCD.ANFCD_CHAVE_NFE, "
                         "VNDANFCD.ANFCD_DATA_EMISSAO, VNDANFCD.ANFCD_DATA_ENT_SAI, VNDANFCD.ANFCD_TOT_DUPL, "
                         "VNDANFCD.ANFCD_TOT_PRODUT, GRLACPAG.ACPAG_TIPO_PGTO, VNDANFCD.ANFCD_FRETE, "
                         "VNDANFCD.ANFCD_NUM_NOTA, VNDANFCD.ANFCD_NATU_OPER, GRLATINF.ATINF_FINALIDADE ")
              .arg(part, num));
        return comLinhas(sec, s);
    }
    const QString part = QStringLiteral("ADMANRMC.ANRMC_TIPO %1 ADMANRMC.ANRMC_FORNECEDOR").arg(cc);
    // A missing expense does not wipe out the others.
    const QString desp = QStringLiteral(
        "COALESCE(ADMANRMC.ANRMC_VALOR_DESP1, 0) + COALESCE(ADMANRMC.ANRMC_VALOR_DESP2, 0) + "
        "COALESCE(ADMANRMC.ANRMC_VALOR_DESP3, 0)");
    s(QStringLiteral(
          "SELECT ADMANRMC.ANRMC_EMPRESA AS EMPRESA, ADMANRMC.ANRMC_UNIDADE AS UNIDADE, 'E' AS TIPONOTA, "
          "GRLATNFC.ATNFC_SINTEGRA AS MODELO, ADMANRMC.ANRMC_TIPO AS TIPO, %1 AS PARTICIPANTE, "
          "ADMANRMC.ANRMC_NUM_NF AS NUM_NOTA, ADMANRMC.ANRMC_SERIE_NF AS SERIE, '00' AS STATUS, "
          "ADMANRMC.ANRMC_CHAVE_NFE AS CHAVE_NFE, ADMANRMC.ANRMC_DATA_EMISSAO AS DATA_EMISSAO, "
          "ADMANRMC.ANRMC_DATA_CHE AS DATA_ENT_SAI, ADMANRMC.ANRMC_VALOR_NF AS TOTALNOTA, 0 AS TOTALDESC, "
          "0 AS TOTALABATNTRIB, ADMANRMC.ANRMC_VALOR_ITENS AS TOTALMERC, ADMANRMC.ANRMC_VALOR_FRETE AS TOTALFRETE, "
          "ADMANRMC.ANRMC_VALOR_SEGURO AS TOTALSEG, %2 AS TOTALDESPESAS, "
          "SUM(ADMANRMI.ANRMI_BASE_ICM) AS BASE_ICMS, SUM(ADMANRMI.ANRMI_VALOR_ICM) AS VALOR_ICMS, "
          "SUM(ADMANRMI.ANRMI_BASE_SUBT) AS BASE_SUB, SUM(ADMANRMI.ANRMI_VALOR_SUBT) AS VALOR_SUB, "
          "SUM(ADMANRMI.ANRMI_VALOR_IPI) AS VALOR_IPI, SUM(ADMANRMI.ANRMI_VALOR_PIS) AS VALOR_PIS, "
          "0 AS VALOR_PIS_ST, SUM(ADMANRMI.ANRMI_VALOR_COFINS) AS VALOR_COFINS, 0 AS VALOR_COFINS_ST, "
          "'1' AS TIPO_PGTO, ADMANRMC.ANRMC_COND_FRETE AS TIPO_FRETE, ADMANRMC.ANRMC_NUM_NRM AS NUM_NOTA_REAL ")
          .arg(part, desp));
    const Sql f = filtroRecebimentos(sec);
    s(f.texto, f.params);
    s(QStringLiteral(" GROUP BY ADMANRMC.ANRMC_EMPRESA, ADMANRMC.ANRMC_UNIDADE, GRLATNFC.ATNFC_SINTEGRA, "
                     "ADMANRMC.ANRMC_TIPO, %1, ADMANRMC.ANRMC_NUM_NF, ADMANRMC.ANRMC_SERIE_NF, ADMANRMC.ANRMC_CHAVE_NFE, "
                     "ADMANRMC.ANRMC_DATA_EMISSAO, ADMANRMC.ANRMC_DATA_CHE, ADMANRMC.ANRMC_VALOR_NF, "
                     "ADMANRMC.ANRMC_VALOR_ITENS, ADMANRMC.ANRMC_VALOR_FRETE, ADMANRMC.ANRMC_VALOR_SEGURO, %2, "
                     "ADMANRMC.ANRMC_COND_FRETE, ADMANRMC.ANRMC_NUM_NRM ")
          .arg(part, desp));
    return comLinhas(sec, s);
}

// The lines of a section's notes: their columns (named apart, "L_": several repeat the note's
// own names), the tables they come from (a line whose fiscal code is flagged neither "S" nor "N"
// in stock stays out), and the condition that ties them to a note given by its company, unit
// and host number.
struct ImportacaoNotasHost::PartesLinhas {
    QString colunas, tabelas, ordem;
    QString (*liga)(const QString& empresa, const QString& unidade, const QString& numero);
};

ImportacaoNotasHost::PartesLinhas ImportacaoNotasHost::partesLinhas(int sec) {
    const QString cc = OperadorConcatenacao();
    if (sec == 0)
        return {QStringLiteral(
                    "VNDANFLN.ANFLN_LINHA_NOTA AS L_LINHA_NOTA, VNDANFLN.ANFLN_PRODUTO AS L_PRODUTO, "
                    "VNDANFLN.ANFLN_QTD_IMP AS L_QTD_IMP, VNDANFLN.ANFLN_UNID_MEDIDA AS L_UNID_MEDIDA, "
                    "VNDANFLN.ANFLN_VALOR_ENTR AS L_VALOR_ENTR, VNDANFLN.ANFLN_VALOR_DSC AS L_VALOR_DSC, "
                    "GRLACOFI.ACOFI_ESTOQUE AS L_MOV_FISICA, VNDANFLN.ANFLN_COD_ORIG %1 VNDANFLN.ANFLN_COD_TRIB AS L_STRIBICMS, "
                    "GRLACOFI.ACOFI_NAT_OPER_RED AS L_NAT_OPER, VNDANFLN.ANFLN_COD_FISCAL AS L_NATUREZAOPER, "
                    "VNDANFLN.ANFLN_BASE_ICMS AS L_BASE_ICMS, VNDANFLN.ANFLN_PERC_ICMS AS L_PERC_ICMS, "
                    "VNDANFLN.ANFLN_VALOR_ICMS AS L_VALOR_ICMS, VNDANFLN.ANFLN_BASE_SUBST AS L_BASE_SUBST, "
                    "VNDANFLN.ANFLN_PERC_SUBST AS L_PERC_SUBST, VNDANFLN.ANFLN_VALOR_SUBST AS L_VALOR_SUBST, "
                    "'0' AS L_PERAPURACAO, VNDANFLN.ANFLN_CST_IPI AS L_CST_IPI, VNDANFLN.ANFLN_BASE_IPI AS L_BASE_IPI, "
                    "VNDANFLN.ANFLN_PERC_IPI AS L_PERC_IPI, VNDANFLN.ANFLN_VALOR_IPI AS L_VALOR_IPI, "
                    "VNDANFLN.ANFLN_CST_PIS AS L_CST_PIS, VNDANFLN.ANFLN_BASE_PIS AS L_BASE_PIS, "
                    "VNDANFLN.ANFLN_PERC_PIS AS L_PERC_PIS, VNDANFLN.ANFLN_VALOR_PIS AS L_VALOR_PIS, "
                    "VNDANFLN.ANFLN_CST_COFINS AS L_CST_COFINS, VNDANFLN.ANFLN_BASE_COFINS AS L_BASE_COFINS, "
                    "VNDANFLN.ANFLN_PERC_COFINS AS L_PERC_COFINS, VNDANFLN.ANFLN_VALOR_COFINS AS L_VALOR_COFINS ")
                    .arg(cc),
                QStringLiteral(
                    "VNDANFLN JOIN GRLACOFI "
                    "  ON GRLACOFI.ACOFI_EMPRESA = VNDANFLN.ANFLN_EMPRESA AND GRLACOFI.ACOFI_UNIDADE = VNDANFLN.ANFLN_UNIDADE "
                    "  AND GRLACOFI.ACOFI_CODIGO = VNDANFLN.ANFLN_COD_FISCAL AND GRLACOFI.ACOFI_ESTOQUE IN ('S', 'N') "),
                QStringLiteral("VNDANFLN.ANFLN_LINHA_NOTA"),
                [](const QString& empresa, const QString& unidade, const QString& numero) {
                    return QStringLiteral(" VNDANFLN.ANFLN_EMPRESA = %1 AND VNDANFLN.ANFLN_UNIDADE = %2 "
                                          " AND VNDANFLN.ANFLN_TIPO_NOTA = 'S' AND VNDANFLN.ANFLN_NUM_NOTA = %3 ")
                        .arg(empresa, unidade, numero);
                }};
    return {QStringLiteral(
                "ADMANRMI.ANRMI_LINHA_NRM AS L_LINHA_NOTA, ADMANRMI.ANRMI_COD_ITEM AS L_PRODUTO, "
                "ADMANRMI.ANRMI_QTD_BRUTA AS L_QTD_IMP, ENGAITCD.AITCD_UNID_MEDIDA AS L_UNID_MEDIDA, "
                "ADMANRMI.ANRMI_VLR_MATERIAL AS L_VALOR_ENTR, ADMANRMI.ANRMI_VALOR_DESC AS L_VALOR_DSC, "
                "GRLACOFI.ACOFI_ESTOQUE AS L_MOV_FISICA, ADMANRMI.ANRMI_COD_ORIG %1 ADMANRMI.ANRMI_COD_TRIB AS L_STRIBICMS, "
                "GRLACOFI.ACOFI_NAT_OPER_RED AS L_NAT_OPER, ADMANRMI.ANRMI_COD_FISCAL AS L_NATUREZAOPER, "
                "ADMANRMI.ANRMI_BASE_ICM AS L_BASE_ICMS, ADMANRMI.ANRMI_PERC_ICM AS L_PERC_ICMS, "
                "ADMANRMI.ANRMI_VALOR_ICM AS L_VALOR_ICMS, ADMANRMI.ANRMI_BASE_SUBT AS L_BASE_SUBST, "
                "ADMANRMI.ANRMI_PERC_SUBT AS L_PERC_SUBST, ADMANRMI.ANRMI_VALOR_SUBT AS L_VALOR_SUBST, "
                "'0' AS L_PERAPURACAO, ADMANRMI.ANRMI_CST_IPI AS L_CST_IPI, ADMANRMI.ANRMI_BASE_IPI AS L_BASE_IPI, "
                "ADMANRMI.ANRMI_PERC_IPI AS L_PERC_IPI, ADMANRMI.ANRMI_VALOR_IPI AS L_VALOR_IPI, "
                "ADMANRMI.ANRMI_CST_PIS AS L_CST_PIS, ADMANRMI.ANRMI_BASE_PIS AS L_BASE_PIS, "
                "ADMANRMI.ANRMI_PERC_PIS AS L_PERC_PIS, ADMANRMI.ANRMI_VALOR_PIS AS L_VALOR_PIS, "
                "ADMANRMI.ANRMI_CST_COFINS AS L_CST_COFINS, ADMANRMI.ANRMI_BASE_COFINS AS L_BASE_COFINS, "
                "ADMANRMI.ANRMI_PERC_COFINS AS L_PERC_COFINS, ADMANRMI.ANRMI_VALOR_COFINS AS L_VALOR_COFINS ")
                .arg(cc),
            QStringLiteral(
                "ADMANRMI JOIN ENGAITCD ON ENGAITCD.AITCD_COD_ITEM = ADMANRMI.ANRMI_COD_ITEM "
                "  JOIN GRLACOFI ON GRLACOFI.ACOFI_EMPRESA = ADMANRMI.ANRMI_EMPRESA "
                "  AND GRLACOFI.ACOFI_UNIDADE = ADMANRMI.ANRMI_UNIDADE AND GRLACOFI.ACOFI_CODIGO = ADMANRMI.ANRMI_COD_FISCAL "
                "  AND GRLACOFI.ACOFI_ESTOQUE IN ('S', 'N') "),
            QStringLiteral("ADMANRMI.ANRMI_LINHA_NRM"),
            [](const QString& empresa, const QString& unidade, const QString& numero) {
                return QStringLiteral(" ADMANRMI.ANRMI_EMPRESA = %1 AND ADMANRMI.ANRMI_UNIDADE = %2 "
                                      " AND ADMANRMI.ANRMI_NUM_NRM = %3 ")
                    .arg(empresa, unidade, numero);
            }};
}

ImportacaoNotasHost::Sql ImportacaoNotasHost::comLinhas(int sec, const Sql& notas) const {
    // On a server each note's rows come with its lines, in the notes' order: one read for the
    // section instead of one round trip for each note's lines. A note whose lines all stay out
    // still comes, once, with blank line columns. On SQLite a note's lines are read beside it
    // (consultaLinhas), which costs less than copying every note's columns onto each line.
    const QString ordem = sec == 0
                              ? QStringLiteral("N.EMPRESA, N.UNIDADE, N.TIPONOTA, N.MODELO, N.PARTICIPANTE, N.NUM_NOTA, N.SERIE")
                              : QStringLiteral("N.EMPRESA, N.UNIDADE, N.TIPONOTA, N.MODELO, N.TIPO, N.PARTICIPANTE, N.NUM_NOTA");
    Sql s;
    if (gBancoDados().backend() != Backend::PostgreSQL) {
        s(QStringLiteral("SELECT N.* FROM ("));
        s(notas.texto, notas.params);
        s(QStringLiteral(") N ORDER BY ") + ordem + QStringLiteral(", N.NUM_NOTA_REAL"));
        return s;
    }
    const PartesLinhas l = partesLinhas(sec);
    s(QStringLiteral("SELECT N.*, ") + l.colunas + QStringLiteral(" FROM ("));
    s(notas.texto, notas.params);
    s(QStringLiteral(") N LEFT JOIN (") + l.tabelas + QStringLiteral(") ON ") +
      l.liga(QStringLiteral("N.EMPRESA"), QStringLiteral("N.UNIDADE"), QStringLiteral("N.NUM_NOTA_REAL")) +
      QStringLiteral(" ORDER BY ") + ordem + QStringLiteral(", N.NUM_NOTA_REAL, ") + l.ordem);
    return s;
}

ImportacaoNotasHost::Sql ImportacaoNotasHost::consultaLinhas(int sec, const QSqlRecord& nota) {
    const PartesLinhas l = partesLinhas(sec);
    Sql s;
    s(QStringLiteral("SELECT ") + l.colunas + QStringLiteral(" FROM ") + l.tabelas + QStringLiteral(" WHERE ") +
          l.liga(QStringLiteral("?"), QStringLiteral("?"), QStringLiteral("?")) + QStringLiteral(" ORDER BY ") + l.ordem,
      {nota.value(posicao(m_posNota, nota, "EMPRESA")), nota.value(posicao(m_posNota, nota, "UNIDADE")),
       nota.value(posicao(m_posNota, nota, "NUM_NOTA_REAL"))});
    return s;
}

NotaMercadoria ImportacaoNotasHost::montaCabecalho(int sec, const QSqlRecord& r) {
    NotaMercadoria n;
    CabecalhoNotaMercadoria& c = n.cabecalho;
    c.chave.empresa = textoNaPosicao(m_posNota, r, "EMPRESA");
    c.chave.unidade = textoNaPosicao(m_posNota, r, "UNIDADE");
    c.chave.tipoNota = sec == 0 ? QStringLiteral("S") : QStringLiteral("E");
    c.chave.modelo = textoNaPosicao(m_posNota, r, "MODELO");
    c.chave.participante = padTexto(textoNaPosicao(m_posNota, r, "PARTICIPANTE"), 14);
    // Sales: the host number without its first character, as it comes; receipts: zero-filled to 9.
    c.chave.numero = sec == 0 ? textoNaPosicao(m_posNota, r, "NUM_NOTA") : ZerosEsquerda(textoNaPosicao(m_posNota, r, "NUM_NOTA"), 9);
    c.chave.serie = textoNaPosicao(m_posNota, r, "SERIE");
    if (sec == 0) {
        const QString finalidade = textoNaPosicao(m_posNota, r, "FINALIDADE").trimmed();
        if (textoNaPosicao(m_posNota, r, "STATUS").trimmed() == QLatin1String("C"))
            c.status = QStringLiteral("02");
        else if (finalidade == QLatin1String("2")) c.status = QStringLiteral("06");
        else if (finalidade == QLatin1String("3")) c.status = QStringLiteral("01");
        else c.status = QStringLiteral("00");
    } else {
        c.status = QStringLiteral("00");
    }
    c.codNfse = textoNaPosicao(m_posNota, r, "CHAVE_NFE");
    c.dataEmissao = textoNaPosicao(m_posNota, r, "DATA_EMISSAO");
    const QString entSai = textoNaPosicao(m_posNota, r, "DATA_ENT_SAI").trimmed();
    c.dataEntSai = (entSai.isEmpty() || entSai == QLatin1String("00000000")) ? c.dataEmissao : entSai;
    c.valorTotal = valorNaPosicao(m_posNota, r, "TOTALNOTA");
    c.valorTotalDesc = valorNaPosicao(m_posNota, r, "TOTALDESC");
    c.valorAbatNTrib = valorNaPosicao(m_posNota, r, "TOTALABATNTRIB");
    c.valorTotalMerc = valorNaPosicao(m_posNota, r, "TOTALMERC");
    c.valorTotalFrete = valorNaPosicao(m_posNota, r, "TOTALFRETE");
    c.valorTotalSeg = valorNaPosicao(m_posNota, r, "TOTALSEG");
    c.valorTotalDesp = valorNaPosicao(m_posNota, r, "TOTALDESPESAS");
    c.baseCalcIcms = valorNaPosicao(m_posNota, r, "BASE_ICMS");
    c.valorTotIcms = valorNaPosicao(m_posNota, r, "VALOR_ICMS");
    c.baseCalcIcmsSt = valorNaPosicao(m_posNota, r, "BASE_SUB");
    c.valorTotIcmsSt = valorNaPosicao(m_posNota, r, "VALOR_SUB");
    c.valorTotIpi = valorNaPosicao(m_posNota, r, "VALOR_IPI");
    c.valorTotPis = valorNaPosicao(m_posNota, r, "VALOR_PIS");
    c.valorTotPisSt = valorNaPosicao(m_posNota, r, "VALOR_PIS_ST");
    c.valorTotCofins = valorNaPosicao(m_posNota, r, "VALOR_COFINS");
    c.valorTotCofinsSt = valorNaPosicao(m_posNota, r, "VALOR_COFINS_ST");
    c.tipoPagamento = textoNaPosicao(m_posNota, r, "TIPO_PGTO");
    c.tipoFrete = indicadorFrete(textoNaPosicao(m_posNota, r, "TIPO_FRETE"));
    c.propriaTerceiro = sec == 1 ? QStringLiteral("T") : QStringLiteral("P");
    return n;
}

template <class Linha>
LinhaNotaMercadoria ImportacaoNotasHost::montaLinha(const Linha& l) {
    // A tax of a line: its base, rate and amount columns.
    struct Colunas {
        const char *base, *aliquota, *valor;
    };
    const auto tributo = [&](const Colunas& c, Valor& base, Valor& aliquota, Valor& valor) {
        base = valorNaPosicao(m_posLinha, l, c.base);
        aliquota = valorNaPosicao(m_posLinha, l, c.aliquota);
        valor = valorNaPosicao(m_posLinha, l, c.valor);
    };
    LinhaNotaMercadoria x;
    x.linha = ZerosEsquerda(textoNaPosicao(m_posLinha, l, "L_LINHA_NOTA"), 3);
    x.mercadoria = textoNaPosicao(m_posLinha, l, "L_PRODUTO");
    x.descricao.clear();
    x.quantidade = valorNaPosicao(m_posLinha, l, "L_QTD_IMP");
    x.unidMedida = textoNaPosicao(m_posLinha, l, "L_UNID_MEDIDA");
    x.valorTotalMerc = valorNaPosicao(m_posLinha, l, "L_VALOR_ENTR");
    x.valorTotalDesc = valorNaPosicao(m_posLinha, l, "L_VALOR_DSC");
    x.movFisicoMerc = textoNaPosicao(m_posLinha, l, "L_MOV_FISICA");
    x.stribIcms = ZerosEsquerda(textoNaPosicao(m_posLinha, l, "L_STRIBICMS"), 3);
    x.cfop = TiraPontos(textoNaPosicao(m_posLinha, l, "L_NAT_OPER"));
    x.naturezaOper = textoNaPosicao(m_posLinha, l, "L_NATUREZAOPER");
    tributo({"L_BASE_ICMS", "L_PERC_ICMS", "L_VALOR_ICMS"}, x.baseCalcIcms, x.aliqIcms, x.valorIcms);
    tributo({"L_BASE_SUBST", "L_PERC_SUBST", "L_VALOR_SUBST"}, x.baseCalcIcmsSt, x.aliqIcmsSt, x.valorIcmsSt);
    x.periodoApur = textoNaPosicao(m_posLinha, l, "L_PERAPURACAO");
    x.stribIpi = ZerosEsquerda(textoNaPosicao(m_posLinha, l, "L_CST_IPI"), 2);
    tributo({"L_BASE_IPI", "L_PERC_IPI", "L_VALOR_IPI"}, x.baseCalcIpi, x.aliqIpi, x.valorIpi);
    x.stribPis = ZerosEsquerda(textoNaPosicao(m_posLinha, l, "L_CST_PIS"), 2);
    tributo({"L_BASE_PIS", "L_PERC_PIS", "L_VALOR_PIS"}, x.baseCalcPis, x.aliqPis, x.valorPis);
    x.stribCofins = ZerosEsquerda(textoNaPosicao(m_posLinha, l, "L_CST_COFINS"), 2);
    tributo({"L_BASE_COFINS", "L_PERC_COFINS", "L_VALOR_COFINS"}, x.baseCalcCofins, x.aliqCofins, x.valorCofins);
    return x;
}

void ImportacaoNotasHost::completaLinhas(int sec, NotaMercadoria& n) {
    // The account of sales lines is the item's revenue account, of receipts its fiscal-data account.
    const QString tipoConta = sec == 0 ? QStringLiteral("S") : QStringLiteral("E");
    const ChaveNota& k = n.cabecalho.chave;
    for (LinhaNotaMercadoria& x : n.linhas) {
        // The second pass: IPI framing of the item and fiscal code, and the item's account.
        x.enquadraIpi = ZerosEsquerda(enquadramentoIpi(x.mercadoria.left(16), x.naturezaOper.left(4)), 3);
        x.codigoConta = contaItem(tipoConta, k.empresa, k.unidade, x.mercadoria.left(16));
    }
}

QString ImportacaoNotasHost::contaItem(const QString& tipo, const QString& empresa, const QString& unidade,
                                       const QString& item) {
    // The run writes none of the host's item tables: an item's account is read once a run.
    const QString chave = tipo + QLatin1Char('|') + empresa + QLatin1Char('|') + unidade + QLatin1Char('|') + item;
    if (const auto it = m_contas.constFind(chave); it != m_contas.cend()) return *it;
    const QString conta = ContaContabilItem(tipo, empresa, unidade, item);
    m_contas.insert(chave, conta);
    return conta;
}

bool ImportacaoNotasHost::temNotasDaUnidade(const QString& tabela, const ChaveNota& k) {
    // The energy and communication registers may not be installed: a missing one holds nothing.
    // Nor does one without a note of the unit, which the run never writes: asked once, not for
    // every receipt.
    if (!m_tabelas) m_tabelas = gBancoDados().tables();
    if (!m_tabelas->contains(tabela.toLower())) return false;
    const QString chave = tabela + QLatin1Char('|') + k.empresa + QLatin1Char('|') + k.unidade;
    auto it = m_comNotas.constFind(chave);
    if (it == m_comNotas.cend())
        it = m_comNotas.insert(
            chave, gBancoDados().exists(QStringLiteral("SELECT 1 WHERE EXISTS (SELECT 1 FROM %1 WHERE CODIGOEMP = ? "
                                                       "AND CODIGOUNIDADE = ?)")
                                            .arg(tabela),
                                        {k.empresa, k.unidade}));
    return *it;
}

QVariantList ImportacaoNotasHost::chaveOutroRegistro(const ChaveNota& k) {
    return {k.empresa, k.unidade, k.modelo, padTexto(k.participante, 14), k.numero, k.serie};
}

bool ImportacaoNotasHost::jaEmOutroRegistro(const NotaMercadoria& n) {
    const ChaveNota& k = n.cabecalho.chave;
    const QVariantList p = chaveOutroRegistro(k);
    const QString cond = QStringLiteral(" WHERE CODIGOEMP = ? AND CODIGOUNIDADE = ? AND MODELONOTA = ? "
                                        "AND CODPARTICIPANTE = ? AND NUMERO = ? AND SERIE = ?");
    if (temNotasDaUnidade(QStringLiteral("QZSFisNFEnM"), k) &&
        gBancoDados().exists(QStringLiteral("SELECT NUMERO FROM QZSFisNFEnM") + cond, p))
        return true;
    return temNotasDaUnidade(QStringLiteral("QZSFisNFCmM"), k) &&
           gBancoDados().exists(QStringLiteral("SELECT NUMERO FROM QZSFisNFCmM") + cond + QStringLiteral(" AND TIPONOTA = 'E'"), p);
}

void ImportacaoNotasHost::tiraOutrosRegistros(ResultadoImportacaoHost& r) {
    if (m_grupo.empty()) return;
    // The same question as jaEmOutroRegistro, for the group's receipts in one read.
    const ChaveNota& unidade = m_grupo.front().cabecalho.chave;
    const QString liga = QStringLiteral(" t.CODIGOEMP = k.e AND t.CODIGOUNIDADE = k.u AND t.MODELONOTA = k.m "
                                        "AND t.CODPARTICIPANTE = k.p AND t.NUMERO = k.num AND t.SERIE = k.s");
    QStringList existe;
    if (temNotasDaUnidade(QStringLiteral("QZSFisNFEnM"), unidade))
        existe << QStringLiteral("EXISTS (SELECT 1 FROM QZSFisNFEnM t WHERE") + liga + QLatin1Char(')');
    if (temNotasDaUnidade(QStringLiteral("QZSFisNFCmM"), unidade))
        existe << QStringLiteral("EXISTS (SELECT 1 FROM QZSFisNFCmM t WHERE") + liga + QStringLiteral(" AND t.TIPONOTA = 'E')");
    if (existe.isEmpty()) return;
    QStringList linhas;
    QVariantList params;
    for (std::size_t i = 0; i < m_grupo.size(); ++i) {
        linhas << QStringLiteral("(?, ?, ?, ?, ?, ?, ?)");
        params << QString::number(i) << chaveOutroRegistro(m_grupo[i].cabecalho.chave);
    }
    std::vector<bool> outro(m_grupo.size(), false);
    forEachRow(gBancoDados(),
               QStringLiteral("SELECT k.n FROM (VALUES %1) AS k(n, e, u, m, p, num, s) WHERE %2")
                   .arg(linhas.join(QStringLiteral(", ")), existe.join(QStringLiteral(" OR "))),
               params, [&](const QSqlQuery& q) {
                   const int n = q.value(0).toInt();
                   if (n >= 0 && n < int(outro.size())) outro[std::size_t(n)] = true;
               });
    std::size_t i = 0;
    std::erase_if(m_grupo, [&](const NotaMercadoria&) {
        const bool tira = outro[i++];
        r.ignoradas += tira;
        return tira;
    });
}

void ImportacaoNotasHost::leHost(const Sql& consulta, const std::function<void(const QSqlRecord&)>& cada,
                                 ResultadoImportacaoHost& r, const std::function<void()>& depois) {
    bool perdida = false;
    forEachHostRow(
        gBancoDados(), consulta.texto, consulta.params,
        [&](const QSqlRecord& row) {
            cada(row);
            return true;
        },
        &perdida, depois);
    // The lost connection was told with what is stored; nothing more can be read or written.
    if (perdida) {
        r.interrompida = true;
        throw FimDaExecucao{};
    }
}

void ImportacaoNotasHost::incluiCadastros(int sec, const Sql& filtro, ResultadoImportacaoHost& r) {
    Database& db = gBancoDados();
    const QString cc = OperadorConcatenacao();
    // A participant or item counted as created and then taken back by its batch's failed commit.
    const auto desfeito = [this](const DatabaseError& e) {
        if (e.kind() != DbErrorKind::Lost && !m_cadastrosDesfeitos) m_cadastrosDesfeitos = e;
    };

    // The partner and the item of the section's rows.
    const QString tipo = sec == 0 ? QStringLiteral("VNDANFCD.ANFCD_TIPO_EMPR") : QStringLiteral("ADMANRMC.ANRMC_TIPO");
    const QString cli = sec == 0 ? QStringLiteral("VNDANFCD.ANFCD_CLIENTE") : QStringLiteral("ADMANRMC.ANRMC_FORNECEDOR");
    const QString emp = sec == 0 ? QStringLiteral("VNDANFLN.ANFLN_EMPRESA") : QStringLiteral("ADMANRMI.ANRMI_EMPRESA");
    const QString prod = sec == 0 ? QStringLiteral("VNDANFLN.ANFLN_PRODUTO") : QStringLiteral("ADMANRMI.ANRMI_COD_ITEM");
    // The distinct pairs of the section's rows that a register lacks, each handed to cria, which
    // answers whether it wrote one.
    const auto criaFaltantes = [&](const QString& colunas, const QString& ausente, const QVariantList& params,
                                   const std::function<bool(const QString&, const QString&)>& cria) {
        Sql s;
        s(QStringLiteral("SELECT DISTINCT ") + colunas);
        s(filtro.texto, filtro.params);
        s(QStringLiteral("  AND NOT EXISTS (SELECT 1 FROM ") + ausente + QStringLiteral(") ORDER BY 1,2"), params);
        leHost(s,
               [&](const QSqlRecord& row) {
                   if (cria(row.value(0).toString(), row.value(1).toString())) WriteBatch::onLost(db, desfeito);
               },
               r);
    };

    // Participants the notes name and the SPED register lacks.
    criaFaltantes(QStringLiteral("%1 AS TIPO, %2 AS CLIENTE").arg(tipo, cli),
                  QStringLiteral("QZSCadastroPJPF WHERE QZSCadastroPJPF.CODIGOEMP = ? "
                                 "  AND QZSCadastroPJPF.CODPARTICIPANTE = %1 %2 %3 %2 '        '")
                      .arg(tipo, cc, cli),
                  {gSessao().gCodigoEmp}, [](const QString& t, const QString& c) {
                      bool falhou = false;
                      return ParticipanteSpedNaoCadastrado(t + c, QString(), &falhou) && !falhou &&
                             IncluiParticipanteSped(t, c);
                  });

    // Items of the notes' lines the SPED item register lacks.
    criaFaltantes(QStringLiteral("%1 AS EMPRESA, %2 AS PRODUTO").arg(emp, prod),
                  QStringLiteral("QZSCadastroItem WHERE QZSCadastroItem.CODIGOEMP = %1 "
                                 "  AND QZSCadastroItem.CODIGOITEM = %2 %3 '    '")
                      .arg(emp, prod, cc),
                  {}, [this](const QString& e, const QString& i) {
                      bool falhou = false;
                      if (!ItemSpedNaoCadastrado(e, i, &falhou) || falhou) return false;
                      // The host's default unit is the same for every item of the run.
                      if (!m_unidadePadrao) m_unidadePadrao = UnidadePadraoHost();
                      return IncluiItemSpedDoCadastro(i, *m_unidadePadrao, nullptr);
                  });

    // Told once, as a participant or item that could not be written is; the notes go on.
    if (m_cadastrosDesfeitos) reportDatabaseError(m_janela, *std::exchange(m_cadastrosDesfeitos, std::nullopt), kErrorsGoOn);
}

void ImportacaoNotasHost::concluiNota(int sec, NotaMercadoria nota, ResultadoImportacaoHost& r) {
    completaLinhas(sec, nota);
    // On a server the receipts of a group are asked together, before they are written.
    const bool servidor = gBancoDados().backend() == Backend::PostgreSQL;
    if (sec == 1 && !servidor && jaEmOutroRegistro(nota)) {
        ++r.ignoradas;
        return;
    }
    m_grupo.push_back(std::move(nota));
    // On a server a few dozen notes travel together, each note's statements sent without
    // waiting for their answers; on SQLite each note is written as it comes.
    const std::size_t grupo = servidor ? kNotasPorEnvio : 1;
    if (m_grupo.size() >= grupo) gravaGrupo(sec, r);
}

void ImportacaoNotasHost::escreveGrupo(QSet<QString>& naturezas, int& falhou) {
    Database& db = gBancoDados();
    GoodsNoteGateway notas(db);
    std::vector<int> dono;  // the note each statement sent ahead and not yet answered belongs to
    std::size_t atual = 0;
    // Answers the statements sent ahead; a refused one is the note it belongs to.
    const auto responde = [&] {
        int posicao = -1;
        try {
            syncAhead(db, &posicao);
        } catch (const DatabaseError&) {
            falhou = posicao >= 0 && posicao < int(dono.size()) ? dono[std::size_t(posicao)] : -1;
            throw;
        }
        dono.clear();
    };
    try {
        // The natures' look-ups first: a read waits for every statement sent ahead before it.
        for (; atual < m_grupo.size(); ++atual) {
            notas.registraNaturezas(m_grupo[atual], &naturezas);
            syncAhead(db);
        }
        // A note with nothing stored under its key is only inserted; a key the group repeats
        // is replaced by its later note, as when each note went alone.
        std::vector<bool> guardada = notas.guardadas(m_grupo);
        QSet<QString> chaves;
        for (std::size_t i = 0; i < m_grupo.size(); ++i) {
            QString chave;
            for (const QVariant& v : m_grupo[i].cabecalho.chave.params()) chave += v.toString() + QLatin1Char('|');
            if (chaves.contains(chave)) guardada[i] = true;
            else chaves.insert(chave);
        }
        for (atual = 0; atual < m_grupo.size(); ++atual) {
            const NotaMercadoria& nota = m_grupo[atual];
            int enviadas = 0;
            const bool todas = notas.enviaSubstituicao(nota, &enviadas, guardada[atual]);
            dono.insert(dono.end(), std::size_t(enviadas), int(atual));
            if (todas) continue;
            // Replaced at once, after those sent are answered (the statements it sent run again).
            responde();
            notas.substitui(nota, nullptr, &naturezas);
            syncAhead(db);
        }
        responde();
    } catch (const DatabaseError&) {
        if (falhou == kSemDono) falhou = atual < m_grupo.size() ? int(atual) : -1;
        throw;
    }
}

void ImportacaoNotasHost::gravaGrupo(int sec, ResultadoImportacaoHost& r) {
    Database& db = gBancoDados();
    if (sec == 1 && db.backend() == Backend::PostgreSQL) tiraOutrosRegistros(r);
    // The note refused: it ends the run once the notes before it are written.
    std::optional<DatabaseError> recusa;
    while (!m_grupo.empty()) {
        // The natures the group registers count once it is written; taken as the unit begins, once
        // a batch refused at its commit before it was written again.
        QSet<QString> naturezas;
        int falhou = kSemDono;
        std::optional<DatabaseError> erro;
        ImportacaoDocumentos importacao(m_janela);
        const auto desfecho = importacao.grava(
            [&](bool&) {
                naturezas = m_naturezas;
                escreveGrupo(naturezas, falhou);
            },
            [&](const DatabaseError& e, bool) { erro = e; });
        // A record held by another station: told once, and the run ends.
        if (desfecho == ImportacaoDocumentos::Desfecho::Interrompido) throw FimDaExecucao{};
        if (desfecho == ImportacaoDocumentos::Desfecho::Gravado) {
            m_naturezas = std::move(naturezas);
            // Counted once its batch is committed; a batch lost takes its notes back, one refused
            // at its commit writes the group again.
            for (const NotaMercadoria& nota : m_grupo)
                WriteBatch::countWritten(db, r.notas[sec], [this, &r, rotulo = rotuloNota(nota.cabecalho.chave)](
                                                               const DatabaseError& e) {
                    r.naoGravadas << docs::falhaGravacao(rotulo, e);
                    // The natures its batch registered went with it.
                    m_naturezas.clear();
                    if (!m_loteDesfeito) m_loteDesfeito = e;
                });
            WriteBatch::writeAgain(db, [this, sec, &r, grupo = std::exchange(m_grupo, {})]() mutable {
                gravaDeNovo(sec, std::move(grupo), r);
            });
            m_grupo.clear();
            break;
        }
        // The group was undone whole.
        if (falhou < 0 && m_grupo.size() > 1) {
            // By no note of its own (refused at its commit): each note taken again alone, so that
            // only the note refused is listed, ending the run once those before it are written.
            std::vector<NotaMercadoria> grupo = std::exchange(m_grupo, {});
            for (NotaMercadoria& nota : grupo) {
                m_grupo.push_back(std::move(nota));
                gravaGrupo(sec, r);
            }
            break;
        }
        if (falhou < 0) {
            // No note of its own: none of the group is stored, each told so.
            for (const NotaMercadoria& nota : m_grupo)
                r.naoGravadas << docs::falhaGravacao(rotuloNota(nota.cabecalho.chave), *erro);
            m_grupo.clear();
            encerra(*erro, r);
        }
        // The note refused is listed, those before it are written again, and the run ends
        // there: those after it are not written, as when each note went alone.
        r.naoGravadas << docs::falhaGravacao(rotuloNota(m_grupo[std::size_t(falhou)].cabecalho.chave), *erro);
        recusa = erro;
        m_grupo.erase(m_grupo.begin() + falhou, m_grupo.end());
    }
    if (m_loteDesfeito) encerra(*m_loteDesfeito, r);
    if (recusa) encerra(*recusa, r);
}

void ImportacaoNotasHost::gravaDeNovo(int sec, std::vector<NotaMercadoria> grupo, ResultadoImportacaoHost& r) {
    // The natures the batch registered went with it.
    m_naturezas.clear();
    struct Devolve {
        std::vector<NotaMercadoria>& grupo;
        std::vector<NotaMercadoria> emEspera;
        ~Devolve() { grupo = std::move(emEspera); }
    } devolve{m_grupo, std::exchange(m_grupo, std::move(grupo))};
    gravaGrupo(sec, r);
}

void ImportacaoNotasHost::secao(int sec, ResultadoImportacaoHost& r) {
    // Each section reads columns of its own.
    m_posNota.clear();
    m_posLinha.clear();
    m_grupo.clear();
    try {
        const Sql filtro = sec == 0 ? filtroVendas() : filtroRecebimentos(sec);
        incluiCadastros(sec, filtro, r);

        // The notes, each with its lines, handed one row at a time as the host gives them: a
        // note is complete when the next one begins, the last when the rows end.
        bool algum = false;
        const bool comLinhasNaLeitura = gBancoDados().backend() == Backend::PostgreSQL;
        std::optional<NotaMercadoria> lendo;
        QString lendoChave;
        const auto conclui = [&] {
            if (lendo) concluiNota(sec, *std::exchange(lendo, std::nullopt), r);
        };
        leHost(
            consultaNotas(sec),
            [&](const QSqlRecord& row) {
                algum = true;
                const QString chave = textoNaPosicao(m_posNota, row, "EMPRESA") + QLatin1Char('|') +
                                      textoNaPosicao(m_posNota, row, "UNIDADE") + QLatin1Char('|') +
                                      textoNaPosicao(m_posNota, row, "NUM_NOTA_REAL");
                if (!lendo || chave != lendoChave) {
                    conclui();
                    lendo = montaCabecalho(sec, row);
                    lendoChave = chave;
                    if (!comLinhasNaLeitura) {
                        const Sql linhas = consultaLinhas(sec, row);
                        // Kept prepared for the run; the lines are all read before their own look-ups run.
                        forEachRow(gBancoDados(), linhas.texto, linhas.params,
                                   [&](const QSqlQuery& l) { lendo->linhas << montaLinha(l); });
                        return;
                    }
                }
                if (!row.isNull(posicao(m_posLinha, row, "L_LINHA_NOTA"))) lendo->linhas << montaLinha(row);
            },
            r,
            [&] {
                conclui();
                gravaGrupo(sec, r);
            });
        // The last batch's failed commit, told when the rows were all handed.
        if (m_loteDesfeito) encerra(*m_loteDesfeito, r);
        if (!algum) DialogService::instance().message(m_janela, kSemNotas[sec], MsgIcon::None);
    } catch (const DatabaseError& e) {
        if (e.kind() == DbErrorKind::NoRow) return;
        encerra(e, r);
    }
}

}  // namespace vexqz
