#include "sped/registers/participants/CadastroSped.h"

#include <QDate>
#include <QSqlRecord>
#include <functional>
#include <optional>

#include "common/Dates.h"
#include "common/Session.h"
#include "common/Texto.h"
#include "common/Valor.h"
#include "common/ErrorReport.h"
#include "platform/Database.h"
#include "platform/WriteBatch.h"
#include "sped/registers/participants/ParticipantGateway.h"

namespace vexqz {

namespace {

const QString& empresaLogin() { return gSessao().gCodigoEmp; }

QString dataServidorAAAAMMDD() { return DataServidor().toString(QStringLiteral("yyyyMMdd")); }

void defineMotivo(QString* motivo, const QString& texto) {
    if (motivo) *motivo = texto;
}

// One insert in a transaction of its own (or the caller's). A lock shows the lock
// message, any other failure the error box with the context; either way the caller
// learns of it. A lost connection is thrown: the import that asked stops and tells it once.
bool insere(const std::function<void()>& grava, const QString& contexto, QString* motivo) {
    try {
        gBancoDados().transaction(grava);
        // In a host run's batch the row is stored once its batch commits: a refusal then is
        // shown as a refusal of the insert itself would have been.
        WriteBatch::onLost(gBancoDados(), [contexto](const DatabaseError& e) {
            if (e.kind() != DbErrorKind::Lost) reportDatabaseError(nullptr, e, kErrorsGoOn, contexto);
        });
        return true;
    } catch (const DatabaseError& e) {
        if (e.kind() == DbErrorKind::Lost) throw;
        reportDatabaseError(nullptr, e, kErrorsGoOn, contexto);
        defineMotivo(motivo, e.userMessage());
        return false;
    }
}

bool dataValidaAAAAMMDD(const QString& data) {
    return data.size() == 8 && QDate::fromString(data, QStringLiteral("yyyyMMdd")).isValid();
}

// The fiscal-class data an item takes: unit, NCM, EX IPI, genre and service code.
struct Classe {
    QString unidade, ncm, exIpi, genero, lst;
};

Classe classeDe(const std::optional<QSqlRecord>& r) {
    Classe c;
    c.unidade = columnText(r, QStringLiteral("ACLFI_UNIM_MEDIDA"));
    c.ncm = columnText(r, QStringLiteral("ACLFI_NBMSH"));
    c.exIpi = columnText(r, QStringLiteral("ACLFI_EX_IPI"));
    c.genero = columnText(r, QStringLiteral("ACLFI_COD_GEN"));
    c.lst = columnText(r, QStringLiteral("ACLFI_COD_LST"));
    // The register holds four blanks for "no service code".
    if (c.lst.trimmed() == QLatin1String("0000")) c.lst.clear();
    return c;
}

bool insereItem(const ItemSped& item, QString* motivo) {
    return insere([&] { ItemGateway(gBancoDados()).insert(item); }, QStringLiteral("Erro incluíndo Item: ") + item.item,
                  motivo);
}

}  // namespace

bool ParticipanteSpedNaoCadastrado(const QString& valor, const QString& seletor) {
    const bool porCodigo = seletor.trimmed().isEmpty();
    // Letters of a CNPJ are stored in upper case.
    const QString chave = porCodigo ? valor : valor.toUpper();
    try {
        const ParticipantGateway participantes(gBancoDados());
        return porCodigo ? !participantes.exists(empresaLogin(), chave)
                         : !participantes.existsWithDocument(empresaLogin(), chave);
    } catch (const DatabaseError& e) {
        // No answer at all: the import that asked stops and tells the lost connection once.
        if (e.kind() == DbErrorKind::Lost) throw;
        reportDatabaseError(nullptr, e, kErrorsGoOn, QStringLiteral("Erro obtendo dados do participante: ") + valor);
        return true;
    }
}

bool IncluiParticipanteSped(const QString& tipo, const QString& codigo, QString* motivo) {
    const QString tipoHost = padTexto(tipo, 1);
    const QString codigoHost = padTexto(codigo, 5);
    const QString parceiro = tipo + QLatin1Char('-') + codigo;

    std::optional<QSqlRecord> host;
    try {
        host = gBancoDados().first(
            QStringLiteral(
                "SELECT AEMPR_RAZAO_SOCIAL, AEMPR_CPF, AEMPR_CGC_CPF, AEMPR_CGC, AEMPR_INSC_EST, AEMPR_INSC_MUN, "
                "AEMPR_RUA_AV, AEMPR_NRO, AEMPR_COMPL, AEMPR_BAIRRO_DIST, AEMPR_CEP, AEMPR_CIDADE, AEMPR_ESTADO, "
                "AEMPR_PAIS, AEMPR_DT_ULT_ATUAL FROM SUPAEMPR WHERE AEMPR_TIPO = ? AND AEMPR_CODIGO = ?"),
            {tipoHost, codigoHost});
    } catch (const DatabaseError& e) {
        if (e.kind() == DbErrorKind::Lost) throw;
        reportDatabaseError(nullptr, e, kErrorsGoOn);
        defineMotivo(motivo, e.userMessage());
        return false;
    }
    if (!host) {
        // Nothing to copy: no row is written, and the caller is told so.
        defineMotivo(motivo, QStringLiteral("Empresa não cadastrada no sistema: ") + parceiro);
        return false;
    }

    const auto suframa =
        readOrReport(QStringLiteral("SELECT AEMDF_SUFRAMA FROM VNDAEMDF WHERE AEMDF_TIPO = ? AND AEMDF_CODIGO = ? "
                                    "ORDER BY AEMDF_SUFRAMA"),
                     {tipoHost, codigoHost}, QStringLiteral("Erro obtendo o código suframa da Empresa: ") + parceiro);
    const auto retencao = readOrReport(
        QStringLiteral("SELECT CRCOFINS, CRPIS FROM ParamDirfEmp WHERE CodigoEmp = ? AND TipoEmpresa = ? "
                       "AND CodigoEmpresa = ? ORDER BY CodigoEmp, TipoEmpresa, CodigoEmpresa"),
        {empresaLogin(), tipoHost, codigoHost},
        QStringLiteral("Erro obtendo códigos de retenção para PIS/Pasep e Cofins da Empresa: ") + parceiro);

    const auto h = [&](const char* coluna) { return host->value(QLatin1String(coluna)).toString(); };
    // A single blank marks a company with CNPJ (the host's CGC holds it from its 2nd character).
    // An alphanumeric CNPJ is stored with its letters in upper case.
    const QString cnpjCpf =
        h("AEMPR_CGC_CPF").trimmed().isEmpty() ? h("AEMPR_CGC").mid(1).toUpper() : h("AEMPR_CPF");
    const QString cep = (QStringLiteral("00000000") + h("AEMPR_CEP").trimmed()).right(8);
    const QString atualizacao = h("AEMPR_DT_ULT_ATUAL");

    // Each text is brought to its column's width by the gateway.
    const QVariantList valores{
        h("AEMPR_RAZAO_SOCIAL"),
        cnpjCpf,
        h("AEMPR_INSC_EST"),
        h("AEMPR_INSC_MUN"),
        columnText(suframa, QStringLiteral("AEMDF_SUFRAMA")),
        h("AEMPR_RUA_AV"),
        h("AEMPR_NRO"),
        h("AEMPR_COMPL"),
        h("AEMPR_BAIRRO_DIST"),
        cep,
        h("AEMPR_CIDADE"),
        h("AEMPR_ESTADO"),
        h("AEMPR_PAIS"),
        QStringLiteral("03"),
        columnText(retencao, QStringLiteral("CRPIS")),
        columnText(retencao, QStringLiteral("CRCOFINS")),
        dataValidaAAAAMMDD(atualizacao) ? atualizacao : dataServidorAAAAMMDD(),
    };
    return insere([&] { ParticipantGateway(gBancoDados()).insert(empresaLogin(), tipo + codigo, valores); }, QString(),
                  motivo);
}

bool ItemSpedNaoCadastrado(const QString& empresa, const QString& item) {
    try {
        return !ItemGateway(gBancoDados()).exists(empresa, item);
    } catch (const DatabaseError& e) {
        if (e.kind() == DbErrorKind::Lost) throw;  // as a participant's
        reportDatabaseError(nullptr, e, kErrorsGoOn, QStringLiteral("Erro obtendo código de item: ") + item);
        return true;
    }
}

QString UnidadePadraoHost() {
    const auto r = readOrReport(
        QStringLiteral("SELECT %1 AS UNIDADE FROM GRLATABS WHERE ATABS_TABELA = ? AND ATABS_CODIGO_ALFA = ?")
            .arg(Substring(QStringLiteral("ATABS_DESC_ABREV"), 9, 8)),
        {QStringLiteral("PDRA"), QStringLiteral("PARAM-SIS      ")}, QString());
    return columnText(r, QStringLiteral("UNIDADE"));
}

std::optional<QSqlRecord> ClasseTipoItemHost(const QString& unidadePadrao, const QString& item) {
    const QString base =
        QStringLiteral("SELECT ADCIT_CLASS_FISCAL, ADCIT_TIPO_ITEM FROM CSTADCIT WHERE ADCIT_EMPRESA = ? ");
    const QString codigo = padTexto(item, 16);
    auto r = readOrReport(base + QStringLiteral("AND ADCIT_UNIDADE = ? AND ADCIT_COD_ITEM = ?"),
                          {empresaLogin(), padTexto(unidadePadrao, 8), codigo}, QString());
    if (!r)
        r = readOrReport(
            base + QStringLiteral("AND ADCIT_COD_ITEM = ? ORDER BY ADCIT_EMPRESA, ADCIT_UNIDADE, ADCIT_COD_ITEM"),
            {empresaLogin(), codigo}, QString());
    return r;
}

std::optional<QSqlRecord> DadosClasseFiscalHost(const QString& unidadePadrao, const QString& classe) {
    const QString base = QStringLiteral(
        "SELECT ACLFI_UNIM_MEDIDA, ACLFI_NBMSH, ACLFI_EX_IPI, ACLFI_COD_GEN, ACLFI_COD_LST FROM GRLACLFI "
        "WHERE ACLFI_EMPRESA = ? ");
    auto r = readOrReport(base + QStringLiteral("AND ACLFI_UNIDADE = ? AND ACLFI_CLASS_FISCAL = ?"),
                          {empresaLogin(), padTexto(unidadePadrao, 8), classe}, QString());
    if (!r)
        r = readOrReport(base + QStringLiteral("AND ACLFI_CLASS_FISCAL = ? "
                                               "ORDER BY ACLFI_EMPRESA, ACLFI_UNIDADE, ACLFI_CLASS_FISCAL"),
                         {empresaLogin(), classe}, QString());
    return r;
}

bool IncluiItemSpedDoCadastro(const QString& item, QString* motivo) {
    return IncluiItemSpedDoCadastro(item, UnidadePadraoHost(), motivo);
}

bool IncluiItemSpedDoCadastro(const QString& item, const QString& unidadePadrao, QString* motivo) {
    const QString codigoHost = padTexto(item, 16);
    const QString empresa = empresaLogin();

    // The ICMS rate is read first: without it the item is not written at all.
    Valor aliquota;
    try {
        const auto r =
            gBancoDados().first(QStringLiteral("SELECT AVITM_PERC_ICMS FROM VNDAVITM WHERE AVITM_EMPRESA = ? "
                                               "AND AVITM_COD_ITEM = ? ORDER BY AVITM_UNIDADE"),
                                {empresa, codigoHost});
        if (r) aliquota = Valor::fromVariant(r->value(0)).arredondado(2);
        if (aliquota < Valor()) aliquota = Valor();
    } catch (const DatabaseError& e) {
        if (e.kind() == DbErrorKind::Lost) throw;
        reportDatabaseError(nullptr, e, kErrorsGoOn);
        defineMotivo(motivo, e.userMessage());
        return false;
    }

    const auto descricao = readOrReport(QStringLiteral("SELECT AITCD_DESCRICAO FROM ENGAITCD WHERE AITCD_COD_ITEM = ?"),
                                        {codigoHost}, QString());
    const auto barras = readOrReport(QStringLiteral("SELECT ADFIT_COD_BARRAS FROM VNDADFIT WHERE ADFIT_COD_ITEM = ? "
                                                    "ORDER BY ADFIT_COD_BARRAS"),
                                     {codigoHost}, QString());
    const auto custo = readOrReport(QStringLiteral("SELECT ACITM_DT_ULT_CUSTO FROM CSTACITM WHERE ACITM_COD_ITEM = ? "
                                                   "ORDER BY ACITM_DT_ULT_CUSTO"),
                                    {codigoHost}, QString());
    const auto fiscal = ClasseTipoItemHost(unidadePadrao, codigoHost);
    const QString classeFiscal = columnText(fiscal, QStringLiteral("ADCIT_CLASS_FISCAL"));
    const QString tipoItem = fiscal ? columnText(fiscal, QStringLiteral("ADCIT_TIPO_ITEM")) : QStringLiteral("09");
    const Classe classe = classeDe(DadosClasseFiscalHost(unidadePadrao, classeFiscal));

    const QString ultimoCusto = columnText(custo, QStringLiteral("ACITM_DT_ULT_CUSTO"));
    const QString data = ultimoCusto.trimmed().isEmpty() || ultimoCusto == QLatin1String("00000000")
                             ? dataServidorAAAAMMDD()
                             : ultimoCusto;

    return insereItem({.empresa = empresa,
                       .item = item,
                       .descricao = columnText(descricao, QStringLiteral("AITCD_DESCRICAO")),
                       .codBarras = columnText(barras, QStringLiteral("ADFIT_COD_BARRAS")),
                       .unidade = classe.unidade,
                       .tipo = tipoItem,
                       .ncm = classe.ncm,
                       .exIpi = classe.exIpi,
                       .genero = classe.genero,
                       .lst = classe.lst,
                       .aliquotaIcms = aliquota,
                       .dataAtualizacao = data},
                      motivo);
}

bool IncluiItemSpedInformado(const QString& item, const QString& descricao, const QString& codBarras,
                             const QString& unidade, const QString& ncm, const QString& exIpi, QString* motivo) {
    const QString ncmLimpo = TiraApostrofo(ncm);
    const QString exIpiLimpo = TiraApostrofo(exIpi);
    Classe classe;
    if (!ncmLimpo.trimmed().isEmpty())
        classe = classeDe(readOrReport(
            QStringLiteral("SELECT ACLFI_UNIM_MEDIDA, ACLFI_NBMSH, ACLFI_EX_IPI, ACLFI_COD_GEN, ACLFI_COD_LST "
                           "FROM GRLACLFI WHERE ACLFI_EMPRESA = ? AND ACLFI_NBMSH = ? "
                           "ORDER BY ACLFI_UNIDADE, ACLFI_CLASS_FISCAL"),
            {empresaLogin(), padTexto(ncmLimpo, 15)}, QString()));

    return insereItem({.empresa = empresaLogin(),
                       .item = item,
                       .descricao = TiraApostrofo(descricao),
                       .codBarras = TiraApostrofo(codBarras),
                       .unidade = TiraApostrofo(unidade),
                       .tipo = QStringLiteral("99"),
                       .ncm = ncmLimpo,
                       .exIpi = exIpiLimpo.trimmed().isEmpty() ? classe.exIpi : exIpiLimpo,
                       .genero = classe.genero,
                       .lst = classe.lst,
                       .aliquotaIcms = Valor(),
                       .dataAtualizacao = dataServidorAAAAMMDD()},
                      motivo);
}

std::optional<QSqlRecord> readOrReport(const QString& sql, const QVariantList& params, const QString& context) {
    try {
        return gBancoDados().first(sql, params);
    } catch (const DatabaseError& e) {
        if (e.kind() == DbErrorKind::Lost) throw;  // as the "not registered" tests
        reportDatabaseError(nullptr, e, kErrorsGoOn, context);
        return std::nullopt;
    }
}

QString columnText(const std::optional<QSqlRecord>& row, const QString& column) {
    return row ? row->value(column).toString() : QString();
}

}  // namespace vexqz
