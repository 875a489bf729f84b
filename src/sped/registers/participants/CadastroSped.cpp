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
// grava keeps copies of what it uses: a host run's batch refused at its commit writes it again.
bool insere(const std::function<void()>& grava, const QString& contexto, QString* motivo) {
    try {
        gBancoDados().transaction(grava);
        // In a host run's batch the row is stored once its batch commits: a refusal of the commit
        // writes it again alone, where its own refusal is shown as the insert's would have been.
        WriteBatch::writeAgain(gBancoDados(), [grava, contexto] { insere(grava, contexto, nullptr); });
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

ClasseFiscalHost classeDe(const std::optional<QSqlRecord>& r) {
    ClasseFiscalHost c;
    c.unidade = columnText(r, QStringLiteral("ACLFI_UNIM_MEDIDA"));
    c.ncm = columnText(r, QStringLiteral("ACLFI_NBMSH"));
    c.exIpi = columnText(r, QStringLiteral("ACLFI_EX_IPI"));
    c.genero = columnText(r, QStringLiteral("ACLFI_COD_GEN"));
    c.lst = columnText(r, QStringLiteral("ACLFI_COD_LST"));
    // The register holds four blanks for "no service code".
    if (c.lst.trimmed() == QLatin1String("0000")) c.lst.clear();
    return c;
}

// The GRLACLFI row of a fiscal class: the default unit's, else the first of any unit. A failed
// read throws.
std::optional<QSqlRecord> dadosClasseFiscal(const QString& unidadePadrao, const QString& classe) {
    const QString base = QStringLiteral(
        "SELECT ACLFI_UNIM_MEDIDA, ACLFI_NBMSH, ACLFI_EX_IPI, ACLFI_COD_GEN, ACLFI_COD_LST FROM GRLACLFI "
        "WHERE ACLFI_EMPRESA = ? ");
    static const QString doPadrao = base + QStringLiteral("AND ACLFI_UNIDADE = ? AND ACLFI_CLASS_FISCAL = ?");
    static const QString deQualquer = base + QStringLiteral("AND ACLFI_CLASS_FISCAL = ? "
                                                            "ORDER BY ACLFI_EMPRESA, ACLFI_UNIDADE, ACLFI_CLASS_FISCAL");
    auto r = gBancoDados().first(doPadrao, {empresaLogin(), padTexto(unidadePadrao, 8), classe});
    if (!r) r = gBancoDados().first(deQualquer, {empresaLogin(), classe});
    return r;
}

}  // namespace

QString HojeServidor::operator()() {
    if (m_data.isEmpty()) m_data = dataServidorAAAAMMDD();
    return m_data;
}

HostItemData::HostItemData(QString unidadePadrao) : m_unidade(std::move(unidadePadrao)) {}

QString HostItemData::fiscal(const QString& coluna, const QString& codigo) {
    return QStringLiteral("(SELECT %1 FROM CSTADCIT WHERE ADCIT_EMPRESA = ? AND ADCIT_COD_ITEM = %2 "
                          "ORDER BY CASE WHEN ADCIT_UNIDADE = ? THEN 0 ELSE 1 END, ADCIT_UNIDADE LIMIT 1)")
        .arg(coluna, codigo);
}

QVariantList HostItemData::fiscalParams() const { return {empresaLogin(), padTexto(m_unidade, 8)}; }

QString HostItemData::columns(const QString& codigo) const {
    return QStringLiteral("(SELECT AVITM_PERC_ICMS FROM VNDAVITM WHERE AVITM_EMPRESA = ? AND AVITM_COD_ITEM = %1 "
                          "ORDER BY AVITM_UNIDADE LIMIT 1), "
                          "(SELECT AITCD_DESCRICAO FROM ENGAITCD WHERE AITCD_COD_ITEM = %1), "
                          "(SELECT ADFIT_COD_BARRAS FROM VNDADFIT WHERE ADFIT_COD_ITEM = %1), "
                          "(SELECT ACITM_DT_ULT_CUSTO FROM CSTACITM WHERE ACITM_COD_ITEM = %1), ")
               .arg(codigo) +
           fiscal(QStringLiteral("ADCIT_CLASS_FISCAL"), codigo) + QStringLiteral(", ") +
           fiscal(QStringLiteral("COALESCE(ADCIT_TIPO_ITEM, '')"), codigo);
}

QVariantList HostItemData::params() const { return QVariantList{empresaLogin()} + fiscalParams() + fiscalParams(); }

const ClasseFiscalHost& HostItemData::classe(const QString& classe) {
    if (const auto it = m_classes.constFind(classe); it != m_classes.cend()) return *it;
    return *m_classes.insert(classe, classeDe(dadosClasseFiscal(m_unidade, classe)));
}

ItemSped HostItemData::item(const QString& item, const QSqlRecord& row, int first) {
    const auto v = [&](int i) { return row.value(first + i); };
    Valor aliquota = Valor::fromVariant(v(0)).arredondado(2);
    if (aliquota < Valor()) aliquota = Valor();
    // No CSTADCIT row at all: the type of "other items".
    const QVariant tipo = v(5);
    const ClasseFiscalHost& c = classe(v(4).toString());
    const QString ultimoCusto = v(3).toString();
    return {.empresa = empresaLogin(),
            .item = item,
            .descricao = v(1).toString(),
            .codBarras = v(2).toString(),
            .unidade = c.unidade,
            .tipo = tipo.isNull() ? QStringLiteral("09") : tipo.toString(),
            .ncm = c.ncm,
            .exIpi = c.exIpi,
            .genero = c.genero,
            .lst = c.lst,
            .aliquotaIcms = aliquota,
            .dataAtualizacao = ultimoCusto.trimmed().isEmpty() || ultimoCusto == QLatin1String("00000000")
                                   ? hoje()
                                   : ultimoCusto};
}

bool InsereItemSped(const ItemSped& item, QString* motivo) {
    return insere([item] { ItemGateway(gBancoDados()).insert(item); }, QStringLiteral("Erro incluíndo Item: ") + item.item,
                  motivo);
}

bool ParticipanteSpedNaoCadastrado(const QString& valor, const QString& seletor, bool* falhou) {
    if (falhou) *falhou = false;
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
        reportDatabaseError(nullptr, e, kReadErrorsGoOn, QStringLiteral("Erro obtendo dados do participante: ") + valor);
        if (falhou) *falhou = true;
        return true;
    }
}

QString ParticipanteHostColumns() {
    return QStringLiteral(
        "S.AEMPR_RAZAO_SOCIAL, S.AEMPR_CPF, S.AEMPR_CGC_CPF, S.AEMPR_CGC, S.AEMPR_INSC_EST, S.AEMPR_INSC_MUN, "
        "S.AEMPR_RUA_AV, S.AEMPR_NRO, S.AEMPR_COMPL, S.AEMPR_BAIRRO_DIST, S.AEMPR_CEP, S.AEMPR_CIDADE, S.AEMPR_ESTADO, "
        "S.AEMPR_PAIS, S.AEMPR_DT_ULT_ATUAL, "
        "(SELECT AEMDF_SUFRAMA FROM VNDAEMDF WHERE AEMDF_TIPO = S.AEMPR_TIPO AND AEMDF_CODIGO = S.AEMPR_CODIGO), "
        "(SELECT CRPIS FROM ParamDirfEmp WHERE CodigoEmp = ? AND TipoEmpresa = S.AEMPR_TIPO "
        "AND CodigoEmpresa = S.AEMPR_CODIGO), "
        "(SELECT CRCOFINS FROM ParamDirfEmp WHERE CodigoEmp = ? AND TipoEmpresa = S.AEMPR_TIPO "
        "AND CodigoEmpresa = S.AEMPR_CODIGO)");
}

QVariantList ParticipanteDoHost(const QSqlRecord& row, int first, const std::function<QString()>& hoje) {
    const auto h = [&](int i) { return row.value(first + i).toString(); };
    // A single blank marks a company with CNPJ (the host's CGC holds it from its 2nd character).
    // An alphanumeric CNPJ is stored with its letters in upper case.
    const QString cnpjCpf = h(2).trimmed().isEmpty() ? h(3).mid(1).toUpper() : h(1);
    const QString cep = (QStringLiteral("00000000") + h(10).trimmed()).right(8);
    const QString atualizacao = h(14);
    // Each text is brought to its column's width by the gateway.
    return {h(0), cnpjCpf, h(4), h(5), h(15), h(6), h(7), h(8), h(9), cep, h(11), h(12), h(13),
            QStringLiteral("03"), h(16), h(17), dataValidaAAAAMMDD(atualizacao) ? atualizacao : hoje()};
}

bool InsereParticipanteSped(const QString& participante, const QVariantList& valores, QString* motivo) {
    return insere([participante, valores] { ParticipantGateway(gBancoDados()).insert(empresaLogin(), participante, valores); },
                  QString(),
                  motivo);
}

bool IncluiParticipanteSped(const QString& tipo, const QString& codigo, QString* motivo) {
    static const QString sql = QStringLiteral("SELECT ") + ParticipanteHostColumns() +
                               QStringLiteral(" FROM SUPAEMPR S WHERE S.AEMPR_TIPO = ? AND S.AEMPR_CODIGO = ?");
    std::optional<QSqlRecord> host;
    try {
        host = gBancoDados().first(sql, {empresaLogin(), empresaLogin(), padTexto(tipo, 1), padTexto(codigo, 5)});
    } catch (const DatabaseError& e) {
        if (e.kind() == DbErrorKind::Lost) throw;
        reportDatabaseError(nullptr, e, kErrorsGoOn);
        defineMotivo(motivo, e.userMessage());
        return false;
    }
    if (!host) {
        // Nothing to copy: no row is written, and the caller is told so.
        defineMotivo(motivo, QStringLiteral("Empresa não cadastrada no sistema: ") + tipo + QLatin1Char('-') + codigo);
        return false;
    }
    return InsereParticipanteSped(tipo + codigo, ParticipanteDoHost(*host, 0, dataServidorAAAAMMDD), motivo);
}

bool ItemSpedNaoCadastrado(const QString& empresa, const QString& item, bool* falhou) {
    if (falhou) *falhou = false;
    try {
        return !ItemGateway(gBancoDados()).exists(empresa, item);
    } catch (const DatabaseError& e) {
        if (e.kind() == DbErrorKind::Lost) throw;  // as a participant's
        reportDatabaseError(nullptr, e, kReadErrorsGoOn, QStringLiteral("Erro obtendo código de item: ") + item);
        if (falhou) *falhou = true;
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

bool IncluiItemSpedDoCadastro(const QString& item, QString* motivo) {
    return IncluiItemSpedDoCadastro(item, UnidadePadraoHost(), motivo);
}

bool IncluiItemSpedDoCadastro(const QString& item, const QString& unidadePadrao, QString* motivo) {
    HostItemData dados(unidadePadrao);
    static const QString sql = QStringLiteral("SELECT ") + dados.columns(QStringLiteral("I.CODIGO")) +
                               QStringLiteral(" FROM (SELECT CAST(? AS VARCHAR(16)) AS CODIGO) I");
    ItemSped novo;
    // Without its host data (the ICMS rate among them) the item is not written at all.
    try {
        // The read of one placeholder row always gives its row.
        novo = dados.item(item, gBancoDados().first(sql, dados.params() << padTexto(item, 16)).value_or(QSqlRecord()), 0);
    } catch (const DatabaseError& e) {
        if (e.kind() == DbErrorKind::Lost) throw;
        reportDatabaseError(nullptr, e, kErrorsGoOn);
        defineMotivo(motivo, e.userMessage());
        return false;
    }
    return InsereItemSped(novo, motivo);
}

bool IncluiItemSpedInformado(const QString& item, const QString& descricao, const QString& codBarras,
                             const QString& unidade, const QString& ncm, const QString& exIpi, QString* motivo) {
    const QString ncmLimpo = TiraApostrofo(ncm);
    const QString exIpiLimpo = TiraApostrofo(exIpi);
    ClasseFiscalHost classe;
    if (!ncmLimpo.trimmed().isEmpty())
        classe = classeDe(readOrReport(
            QStringLiteral("SELECT ACLFI_UNIM_MEDIDA, ACLFI_NBMSH, ACLFI_EX_IPI, ACLFI_COD_GEN, ACLFI_COD_LST "
                           "FROM GRLACLFI WHERE ACLFI_EMPRESA = ? AND ACLFI_NBMSH = ? "
                           "ORDER BY ACLFI_UNIDADE, ACLFI_CLASS_FISCAL"),
            {empresaLogin(), padTexto(ncmLimpo, 15)}, QString()));

    return InsereItemSped({.empresa = empresaLogin(),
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
        reportDatabaseError(nullptr, e, kReadErrorsGoOn, context);
        return std::nullopt;
    }
}

QString columnText(const std::optional<QSqlRecord>& row, const QString& column) {
    return row ? row->value(column).toString() : QString();
}

}  // namespace vexqz
