/*
 * Answers small questions about the company's registers with read-only SELECTs: descriptions,
 * names, account codes, flags and currency quotes. A look-up picks its table or column, brings key
 * values to their column width with padTexto where needed, and reads the first column of the first
 * row through primeiro or textoOu; the two currency routines query the database directly. The
 * login company kept in the session limits many of the queries, while others take the company from
 * the caller. The wrapper around the query decides what a database error means: silencioso answers
 * the default without a message, comCaixa shows the error box first. A default can therefore mean
 * "not found" as well as "could not be read", unless the routine offers an output flag.
 */
#include "common/Consultas.h"

#include <optional>

#include "common/ErrorReport.h"
#include "common/HostRowStream.h"
#include "common/Session.h"
#include "common/Texto.h"
#include "platform/Database.h"

namespace vexqz {

namespace {

Database& banco() { return gBancoDados(); }
// Read from the session at each call, so a look-up works with the company logged in at that
// moment.
const QString& empresaLogin() { return gSessao().gCodigoEmp; }

// First column of the first row; nothing when there is no row. Database errors propagate.
std::optional<QVariant> primeiro(const QString& sql, const QVariantList& params) {
    const auto registro = banco().first(sql, params);
    if (!registro) return std::nullopt;
    // The value may itself be a database NULL, so callers have three cases to tell apart: no row,
    // a row with NULL, and a row with a value.
    return registro->value(0);
}

// Text of the first column, or the default when there is no row.
QString textoOu(const QString& sql, const QVariantList& params, const QString& padrao) {
    const auto v = primeiro(sql, params);
    // The default stands only for a missing row. A row whose column is NULL gives an empty string,
    // even where the default is a text or a run of zeros.
    return v ? v->toString() : padrao;
}

// Routines that answer their default without a message on any error but a lost connection:
// that one is the caller's to tell, and its run stops (a default read as found would be
// written, or the statement after it would fail on the connection opened again).
template <class T, class F>
T silencioso(const T& padrao, F&& leitura) {
    // Only DatabaseError is turned into the default; an exception of another type passes through
    // to the caller.
    try {
        return leitura();
    } catch (const DatabaseError& e) {
        if (e.kind() == DbErrorKind::Lost) throw;
        return padrao;
    }
}

// Routines that show the error box (with their context) and answer their default; *falhou
// tells the caller the answer is no finding.
template <class T, class F>
T comCaixa(const T& padrao, const QString& contexto, F&& leitura, bool* falhou = nullptr) {
    // Cleared first, so a true left by an earlier call cannot be taken for this one's result. It
    // also stays false when a lost connection is thrown on: there the exception, not the flag,
    // tells of the failure.
    if (falhou) *falhou = false;
    try {
        return leitura();
    } catch (const DatabaseError& e) {
        // Within a run the run tells a lost connection, once, with what it stored.
        if (e.kind() == DbErrorKind::Lost && HostRun::underWay(banco())) throw;
        // Reached by ordinary errors and also by a lost connection outside a run, where the box is
        // the only notice given before the default is returned.
        reportDatabaseError(nullptr, e, kReadErrorsGoOn, contexto);
        if (falhou) *falhou = true;
        return padrao;
    }
}

// n blanks: the answer of a look-up that found nothing.
QString nBrancos(int n) { return QString(n, QLatin1Char(' ')); }

// Cuts white space at the end only: "1101  " becomes "1101", leading blanks stay, and a text of
// blanks becomes empty. An account column filled with blanks thus looks the same to the caller as
// no account.
QString rtrim(const QString& s) {
    int n = s.size();
    while (n > 0 && s.at(n - 1).isSpace()) --n;
    return s.left(n);
}

}  // namespace

// False means either that the currency is not registered or that the read failed; in the second
// case the error box has been shown.
bool MoedaCadastrada(const QString& moeda) {
    return comCaixa(false, QString(), [&] {
        return banco().exists(QStringLiteral("SELECT AMOED_CODIGO FROM GRLAMOED WHERE AMOED_CODIGO = ?"),
                              {padTexto(moeda, 5)});
    });
}

// A status that is not in the table counts as not inactive. Since a failed read also answers
// false, a caller that must tell the two apart has to pass falhou.
bool StatusInativo(const QString& status, bool* falhou) {
    return comCaixa(
        false, QStringLiteral("Erro verificando o status da Empresa"),
        [&] {
            const auto v = primeiro(QStringLiteral("SELECT ASTEM_INATIVO FROM GRLASTEM WHERE ASTEM_CODIGO = ?"), {status});
            return v && v->toString() == QLatin1String("S");
        },
        falhou);
}

// Without a row, or with a NULL name, the answer is 80 blanks and not an empty string, so a caller
// must trim before testing whether a name was found. A stored name is returned as it is, without
// being filled to 80.
QString NomeUsuario(const QString& usuario, bool* falhou) {
    return comCaixa(
        nBrancos(80), QStringLiteral("Erro obtendo nome do usuário"),
        [&] {
            const auto v = primeiro(QStringLiteral("SELECT AMATR_NOME FROM GRLAMATR WHERE AMATR_MATRICULA = ?"),
                                    {padTexto(usuario, 15)});
            return v && !v->isNull() ? v->toString() : nBrancos(80);
        },
        falhou);
}

QString NomeEmpresaPorTipo(const QString& tipo, const QString& codigo, const QString& modo) {
    // "R" selects the full company name; any other mode, blank included, selects the abbreviated
    // one.
    const QString coluna = modo == QLatin1String("R") ? QStringLiteral("AEMPR_RAZAO_SOCIAL") : QStringLiteral("AEMPR_NOME_ABREV");
    return silencioso(QString(), [&] {
        // A column name cannot be a bound parameter, so it is put into the text with arg. It comes
        // from the two literals above, while the caller's values go in as parameters; keep that
        // split when adding a mode.
        return textoOu(QStringLiteral("SELECT %1 FROM SUPAEMPR WHERE AEMPR_TIPO = ? AND AEMPR_CODIGO = ?").arg(coluna),
                       {padTexto(tipo, 1), padTexto(codigo, 5)}, QString())
            .trimmed();
    });
}

QString EstadoEmpresa() {
    return comCaixa(nBrancos(2), QString(), [&] {
        const auto v = primeiro(QStringLiteral("SELECT ESTADO FROM EMPRESA WHERE Codigo = ?"), {empresaLogin()});
        // Two blanks replace a missing row or a NULL, but a state stored as an empty string comes
        // back empty.
        return v && !v->isNull() ? v->toString() : nBrancos(2);
    });
}

QString CnpjEmpresa() {
    const QString zeros = QStringLiteral("00000000");
    return comCaixa(zeros, QString(), [&] {
        const auto v = primeiro(QStringLiteral("SELECT CGC FROM EMPRESA WHERE Codigo = ?"), {empresaLogin()});
        // Keeps the first 8 characters, so "12345678000100" gives "12345678". Trimming serves only
        // the test for blank; the cut is made on the stored text, which therefore has to begin
        // with the digits, without blanks or punctuation.
        return v && !v->toString().trimmed().isEmpty() ? v->toString().left(8) : zeros;
    });
}

QString PrimeiraUnidade() {
    return comCaixa(nBrancos(8), QStringLiteral("Erro obtendo Unidade padrão da Empresa"), [&] {
        // The order makes the lowest unit code the default unit; the rows after it are not used.
        const auto v = primeiro(QStringLiteral("SELECT CODIGO FROM UNIDADE WHERE CODIGOEMP = ? ORDER BY CODIGO"),
                                {empresaLogin()});
        // Found or not, the answer is meant to be 8 wide, like the unit keys the other look-ups
        // bind.
        return v ? padTexto(v->toString(), 8) : nBrancos(8);
    });
}

QString NomeUnidade(const QString& empresa, const QString& unidade, const QString& tipo) {
    const bool abreviado = tipo == QLatin1String("A");
    // The blank answer follows the column chosen: 20 for the abbreviated name (type "A"), 50 for
    // the full one.
    const QString vazio = nBrancos(abreviado ? 20 : 50);
    const QString coluna = abreviado ? QStringLiteral("NomeAbrev") : QStringLiteral("Nome");
    return comCaixa(vazio, QStringLiteral("Erro na obtenção da Empresa/Unidade: ") + empresa + QLatin1Char('/') + unidade,
                    [&] {
                        const QString nome = textoOu(
                            QStringLiteral("SELECT %1 FROM UNIDADE WHERE CODIGOEMP = ? AND CODIGO = ?").arg(coluna),
                            {padTexto(empresa, 2), padTexto(unidade, 8)}, QString());
                        // A unit that exists but has a blank name is answered like a missing one,
                        // with the full run of blanks. A real name is returned untrimmed; the
                        // trimming is for the test alone.
                        return nome.trimmed().isEmpty() ? vazio : nome;
                    });
}

// A read error is answered with an empty text and no message; DescricaoDocumentoFiscal runs the
// same query but shows the error box.
QString DescricaoModeloDocumento(const QString& modelo) {
    return silencioso(QString(), [&] {
        return textoOu(QStringLiteral("SELECT DESCRICAO FROM QZCodDocF WHERE CODIGO = ? ORDER BY CODIGO"), {modelo},
                       QString());
    });
}

QString DescricaoDocumentoFiscal(const QString& modelo) {
    return comCaixa(QString(), QString(), [&] {
        return textoOu(QStringLiteral("SELECT DESCRICAO FROM QZCodDocF WHERE CODIGO = ? ORDER BY CODIGO"), {modelo},
                       QString());
    });
}

QString InfoSituacaoDocumento(const QString& codigo, const QString& flag) {
    // Flag "D" asks for the description; any other value gets the content of CANCELADO, which the
    // caller has to interpret.
    const QString coluna = flag == QLatin1String("D") ? QStringLiteral("DESCRICAO") : QStringLiteral("CANCELADO");
    return silencioso(QString(), [&] {
        return textoOu(QStringLiteral("SELECT %1 FROM QZSRFSitDoc WHERE CODIGO = ? ORDER BY CODIGO").arg(coluna),
                       {codigo}, QString());
    });
}

namespace {
// Participant names of the SPED (QZSCadastroPJPF) and IN86 (QZCadastroPJPF) registers of
// the login company: by the code (blank selector) or by CNPJ/CPF, both 14 wide.
QString razaoSocialParticipante(const QString& tabela, const QString& valor, const QString& seletor) {
    // A blank selector means that valor is a participant code; any other content, whatever it is,
    // makes valor a CNPJ/CPF.
    const bool porCodigo = seletor.trimmed().isEmpty();
    const QString coluna = porCodigo ? QStringLiteral("CODPARTICIPANTE") : QStringLiteral("CNPJCPF");
    // Letters of a CNPJ are stored in upper case.
    const QString chave = porCodigo ? valor : valor.toUpper();
    return silencioso(QString(), [&] {
        // Several participants may share one CNPJ/CPF. Ordering by code makes the answer
        // repeatable: with codes "A1" and "A2" on the same number, the name of "A1" is returned.
        return textoOu(QStringLiteral("SELECT RAZAOSOCIAL FROM %1 WHERE CODIGOEMP = ? AND %2 = ? ORDER BY CODPARTICIPANTE")
                           .arg(tabela, coluna),
                       {empresaLogin(), padTexto(chave, 14)}, QString());
    });
}
}  // namespace

QString RazaoSocialParticipanteSped(const QString& valor, const QString& seletor) {
    return razaoSocialParticipante(QStringLiteral("QZSCadastroPJPF"), valor, seletor);
}

QString RazaoSocialParticipanteIN86(const QString& valor, const QString& seletor) {
    return razaoSocialParticipante(QStringLiteral("QZCadastroPJPF"), valor, seletor);
}

// Differs from RazaoSocialParticipanteIN86 in three ways: the company comes from the caller, the
// search is by code only, and a read error shows the box.
QString RazaoSocialParticipanteEmp(const QString& empresa, const QString& codigo) {
    return comCaixa(QString(), QString(), [&] {
        return textoOu(QStringLiteral("SELECT RAZAOSOCIAL FROM QZCadastroPJPF WHERE CODIGOEMP = ? AND CODPARTICIPANTE = ? "
                                      "ORDER BY CODPARTICIPANTE"),
                       {padTexto(empresa, 2), padTexto(codigo, 14)}, QString());
    });
}

namespace {
// Shared by the three item look-ups, which differ only in the table and in whose company they
// pass. The table name goes into the SQL text, so it must stay a literal of this code and not come
// from input.
QString descricaoItem(const QString& tabela, const QString& empresa, const QString& item) {
    return comCaixa(QString(), QString(), [&] {
        return textoOu(
            QStringLiteral("SELECT DESCRICAO FROM %1 WHERE CODIGOEMP = ? AND CODIGOITEM = ? ORDER BY CODIGOITEM").arg(tabela),
            {padTexto(empresa, 2), padTexto(item, 20)}, QString());
    });
}
}  // namespace

// The company argument is ignored: the item is looked up in the login company whatever the caller
// passes.
QString DescricaoItemSped(const QString& /*empresa*/, const QString& item) {
    return descricaoItem(QStringLiteral("QZSCadastroItem"), empresaLogin(), item);
}

// Ignores the company argument as well; use DescricaoItemEmp to read the same table for another
// company.
QString DescricaoItemIN86(const QString& /*empresa*/, const QString& item) {
    return descricaoItem(QStringLiteral("QZCadastroItem"), empresaLogin(), item);
}

QString DescricaoItemEmp(const QString& empresa, const QString& item) {
    return descricaoItem(QStringLiteral("QZCadastroItem"), empresa, item);
}

// Uses the caller's company and reports errors, whereas type "NAT" of DescricaoAuxiliarPorTipo
// reads the same table for the login company and stays silent.
QString DescricaoNatOperacaoEmp(const QString& empresa, const QString& natureza) {
    return comCaixa(QString(), QString(), [&] {
        return textoOu(QStringLiteral("SELECT DESCRICAO FROM QZNatOperacao WHERE CODIGOEMP = ? AND CODIGONTOP = ? "
                                      "ORDER BY CODIGONTOP"),
                       {padTexto(empresa, 2), padTexto(natureza, 6)}, QString());
    });
}

QString DescricaoAuxiliarPorTipo(const QString& tipo, const QString& codigo) {
    QString sql;
    QVariantList params;
    // The branches only prepare the statement and its values, and the single call at the end runs
    // them. Values must be listed in the order of the question marks. PRO, NAT and CCUSTO belong
    // to a company and bind two values; the tax tables are common to all companies and bind the
    // code alone.
    if (tipo == QLatin1String("PRO")) {
        sql = QStringLiteral("SELECT DESCRICAO FROM QZProvDesc WHERE CODIGOEMP = ? AND ProvDesc = ? ORDER BY ProvDesc");
        params = {empresaLogin(), codigo};
    } else if (tipo == QLatin1String("NAT")) {
        sql = QStringLiteral("SELECT DESCRICAO FROM QZNatOperacao WHERE CODIGOEMP = ? AND CODIGONTOP = ? ORDER BY CODIGONTOP");
        params = {empresaLogin(), padTexto(codigo, 6)};
    } else if (tipo == QLatin1String("CCUSTO")) {
        sql = QStringLiteral("SELECT DESCRICAO FROM QZCentroCusto WHERE CODIGOEMP = ? AND CentroCusto = ? ORDER BY CentroCusto");
        params = {empresaLogin(), codigo};
    } else if (tipo == QLatin1String("IPI") || tipo == QLatin1String("PIS") || tipo == QLatin1String("COFINS")) {
        const QString tabela = tipo == QLatin1String("IPI")   ? QStringLiteral("QZSRFSTIPI")
                               : tipo == QLatin1String("PIS") ? QStringLiteral("QZSRFSTPis")
                                                              : QStringLiteral("QZSRFSTCofins");
        sql = QStringLiteral("SELECT DESCRICAO FROM %1 WHERE CODIGO = ? ORDER BY CODIGO").arg(tabela);
        params = {codigo};
    } else {
        // An unknown type answers empty before the database is touched, so it looks the same as a
        // code that was not found.
        return QString();
    }
    return silencioso(QString(), [&] { return textoOu(sql, params, QString()); });
}

QString DescricaoCodigoPisCofins(const QString& tipo, const QString& codigo) {
    QString tabela;
    // The type is compared exactly, case included: "pis" falls to the last branch and answers
    // empty without a query.
    if (tipo == QLatin1String("PIS")) tabela = QStringLiteral("QZSRFSTPis");
    else if (tipo == QLatin1String("COFINS")) tabela = QStringLiteral("QZSRFSTCofins");
    else if (tipo == QLatin1String("BCCRED")) tabela = QStringLiteral("QZSRFBCCred");
    else if (tipo == QLatin1String("STCRED")) tabela = QStringLiteral("QZSRFSTCred");
    else return QString();
    return silencioso(QString(), [&] {
        return textoOu(QStringLiteral("SELECT DESCRICAO FROM %1 WHERE CODIGO = ? ORDER BY CODIGO").arg(tabela), {codigo},
                       QString());
    });
}

QString DescricaoAtividadeCprb(const QString& atividade) {
    return silencioso(QString(), [&] {
        return textoOu(QStringLiteral("SELECT DESCRICAO FROM QZSAtvContPrev WHERE CodAtividade = ? ORDER BY CodAtividade"),
                       {atividade}, QString());
    });
}

QString DescricaoRetencaoDirf(const QString& codigo, const QString& grupo) {
    // This text is returned both for an unknown code and for a failed read, so a caller that needs
    // to know whether the code exists has to compare with it. A row with a NULL description
    // answers empty instead.
    const QString naoCadastrado = QStringLiteral("Codigo de Retenção não cadastrado.");
    // Zero-filled on the left to 4; a longer code is kept whole, so it can never match a
    // shorter code by losing its first digits.
    const QString chave = codigo.trimmed().rightJustified(4, QLatin1Char('0'));
    QString sql = QStringLiteral("SELECT DESCRICAO FROM CODRECFED WHERE TIPO = 'DIRF' AND CODIGO = ?");
    QVariantList params{chave};
    // The group's condition and its value are added together, keeping the count and order of the
    // parameters equal to those of the question marks. With a blank group the code is searched in
    // all groups, and the ordering below lets the lowest group supply the description.
    if (!grupo.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND GRUPO = ?");
        params << padTexto(grupo, 2);
    }
    sql += QStringLiteral(" ORDER BY GRUPO, CODIGO");
    return silencioso(naoCadastrado, [&] { return textoOu(sql, params, naoCadastrado); });
}

QString DescricaoTipoCte(const QString& codigo) {
    return silencioso(QString(), [&] {
        return textoOu(QStringLiteral("SELECT DESCRICAO FROM QZSRFTipoCF WHERE CODIGO = ? ORDER BY CODIGO"), {codigo},
                       QString());
    });
}

// Only accounts of type 'A' are accepted, so an account that exists with another type answers
// empty. The company argument is ignored in favour of the login company.
QString DescricaoContaAnalitica(const QString& /*empresa*/, const QString& conta) {
    return comCaixa(QString(), QString(), [&] {
        return textoOu(QStringLiteral("SELECT DESCRICAO FROM QZPlanoContas WHERE CODIGOEMP = ? AND CODIGOCONTA = ? "
                                      "AND TIPOCONTA = 'A' ORDER BY CODIGOCONTA"),
                       {empresaLogin(), conta}, QString());
    });
}

// The same registration number can be looked up in different units, so the unit is part of the
// key. The number is bound as given, without padTexto, and must already have its stored form.
QString NomeEmpregado(const QString& unidade, const QString& matricula) {
    return silencioso(QString(), [&] {
        return textoOu(QStringLiteral("SELECT NOME FROM QZFolEmpre WHERE CODIGOEMP = ? AND CODIGOUNIDADE = ? "
                                      "AND REGEMPREGADO = ? ORDER BY REGEMPREGADO"),
                       {empresaLogin(), padTexto(unidade, 8), matricula}, QString());
    });
}

bool CodNfseDuplicado(const QString& empresa, const QString& codNfse) {
    return comCaixa(false, QString(), [&] {
        // Counts different notes, not rows. Three rows of one note collapse into one through
        // DISTINCT and give 1; if one of them had another NUMERO the count would be 2.
        const auto v = primeiro(
            QStringLiteral("SELECT COUNT(*) FROM (SELECT DISTINCT CODIGOEMP, CODIGOUNIDADE, TIPONOTA, MODELONOTA, "
                           "CODPARTICIPANTE, NUMERO, SERIE FROM QZSFisNFPrM WHERE CODIGOEMP = ? AND CodNFSE = ?) NOTAS"),
            {padTexto(empresa, 2), codNfse});
        // One note carrying the code is the normal case, hence more than 1 and not more than 0. A
        // failed read answers false after the box, as if there were no duplicate.
        return v && v->toLongLong() > 1;
    });
}

// The name has to match the register's text, since no change of case or accents is made here.
// Seven zeros stand for a municipality not found or not readable, but a row with a NULL code gives
// an empty string.
QString CodigoIbgeMunicipio(const QString& uf, const QString& municipio) {
    const QString nenhum = QStringLiteral("0000000");
    return silencioso(nenhum, [&] {
        return textoOu(QStringLiteral("SELECT COD_MUNIC_IBGE FROM GRLAMUNI WHERE UNIDADE_FEDERACAO = ? AND MUNICIPIO = ? "
                                      "ORDER BY UNIDADE_FEDERACAO, MUNICIPIO"),
                       {padTexto(uf, 2), padTexto(municipio, 30)}, nenhum);
    });
}

// Follows the same pattern with five zeros, so a caller must test for the zeros and not just for
// an empty text.
QString CodigoIbgePais(const QString& pais) {
    const QString nenhum = QStringLiteral("00000");
    return silencioso(nenhum, [&] {
        return textoOu(QStringLiteral("SELECT COD_PAIS_IBGE FROM GRLAPAIS WHERE PAIS = ? ORDER BY PAIS"),
                       {padTexto(pais, 2)}, nenhum);
    });
}

QString ContaContabilItem(const QString& tipo, const QString& empresa, const QString& unidade, const QString& item) {
    QString sql;
    // "S" takes the revenue account and "SE" the returns account from VNDAVITM; any other type,
    // blank included, goes to CSTADCIT. All three statements expect company, unit and item in that
    // order, because they share one parameter list below.
    if (tipo == QLatin1String("S"))
        sql = QStringLiteral("SELECT AVITM_CNT_RECEITA FROM VNDAVITM WHERE AVITM_EMPRESA = ? AND AVITM_UNIDADE = ? "
                             "AND AVITM_COD_ITEM = ?");
    else if (tipo == QLatin1String("SE"))
        sql = QStringLiteral("SELECT AVITM_CNT_DEVOLVE FROM VNDAVITM WHERE AVITM_EMPRESA = ? AND AVITM_UNIDADE = ? "
                             "AND AVITM_COD_ITEM = ?");
    else
        sql = QStringLiteral("SELECT ADCIT_CONTA_REC FROM CSTADCIT WHERE ADCIT_EMPRESA = ? AND ADCIT_UNIDADE = ? "
                             "AND ADCIT_COD_ITEM = ?");
    return silencioso(QString(), [&] {
        return rtrim(textoOu(sql, {padTexto(empresa, 2), padTexto(unidade, 8), padTexto(item, 16)}, QString()));
    });
}

// The trailing blanks are cut here as in the other account look-ups, so an empty answer covers no
// row, a blank account and a read error.
QString ContaEmpresaPorTipo(const QString& tipo, const QString& codigo) {
    return silencioso(QString(), [&] {
        return rtrim(textoOu(QStringLiteral("SELECT AEMPR_CONTA FROM SUPAEMPR WHERE AEMPR_TIPO = ? AND AEMPR_CODIGO = ?"),
                             {padTexto(tipo, 1), padTexto(codigo, 5)}, QString()));
    });
}

QString ContaPisCofinsRecuperar(const QString& imposto, const QString& empresa, const QString& unidade,
                                const QString& flag) {
    // Any flag but "S" ends here with no account and no query.
    if (flag != QLatin1String("S")) return QString();
    // Only "PIS" selects the PIS account; every other tax text falls to the COFINS one.
    const QString coluna = imposto == QLatin1String("PIS") ? QStringLiteral("CT_PIS_RECUPERAR") : QStringLiteral("CT_COFINS_RECUPERA");
    return silencioso(QString(), [&] {
        return rtrim(textoOu(QStringLiteral("SELECT %1 FROM GRLAPCTB WHERE EMPRESA = ? AND UNIDADE = ?").arg(coluna),
                             {padTexto(empresa, 2), padTexto(unidade, 8)}, QString()));
    });
}

QString ContaRecuperarPorCst(const QString& imposto, const QString& empresa, const QString& unidade,
                             const QString& cst) {
    const QString tabela = imposto == QLatin1String("PIS") ? QStringLiteral("QZSRFSTPis") : QStringLiteral("QZSRFSTCofins");
    // First of two reads: the CST's ReprCredito column decides whether an account is looked for at
    // all. An unknown CST or a failed read leaves this empty and ends in no account; a lost
    // connection leaves by exception.
    const QString repr = silencioso(QString(), [&] {
        return textoOu(QStringLiteral("SELECT ReprCredito FROM %1 WHERE CODIGO = ? ORDER BY CODIGO").arg(tabela), {cst},
                       QString());
    });
    if (repr != QLatin1String("S")) return QString();
    // The condition has been tested above, so "S" is passed as a constant to get past the flag
    // test of ContaPisCofinsRecuperar.
    return ContaPisCofinsRecuperar(imposto, empresa, unidade, QStringLiteral("S"));
}

QString PlanoContasAtual() {
    return comCaixa(nBrancos(3), QStringLiteral("Erro obtendo Plano de Contas padrão da Empresa."), [&] {
        const auto v = primeiro(QStringLiteral("SELECT PLANOATUAL FROM PARAMCONTABIL WHERE CODIGOEMP = ?"), {empresaLogin()});
        // Three blanks mean that no plan is set; the width matches the one TamanhoContaNivel uses
        // for the plan code.
        return v && !v->isNull() ? v->toString() : nBrancos(3);
    });
}

// Measures the level by a sample: the length of its lowest account code, so "11010 " gives 5. The
// figure holds for the whole level only if its codes are equally long. Zero means no account at
// that level, or a failed read after the box.
int TamanhoContaNivel(const QString& plano, const QString& nivel) {
    return comCaixa(0, QStringLiteral("Erro obtendo nível ") + nivel + QStringLiteral(" do plano de contas: "), [&] {
        const auto v = primeiro(QStringLiteral("SELECT CODIGOCONTA FROM PLANODETALHE WHERE CODIGOEMP = ? AND CODIGOPLANO = ? "
                                               "AND GRAU = ? ORDER BY CODIGOCONTA"),
                                {empresaLogin(), padTexto(plano, 3), nivel.trimmed()});
        return v ? int(v->toString().trimmed().size()) : 0;
    });
}

Valor CotacaoMoeda(const QString& moeda, int data, bool* semCotacao) {
    if (semCotacao) *semCotacao = false;
    // A blank currency is no missing quote: it returns a default Valor without a query and leaves
    // semCotacao false.
    if (moeda.trimmed().isEmpty()) return Valor();
    const Valor um = Valor::fromInt(1);
    try {
        const QString codigo = padTexto(moeda, 5);
        // The date is bound as text of eight digits, zero-filled on the left, so 990101 becomes
        // "00990101".
        const QString ate = QString::number(data).rightJustified(8, QLatin1Char('0'));
        // The inner query finds the latest quote date not after the one asked for. With quotes on
        // the 10th and the 12th, a request for the 11th uses the 10th. The currency is bound twice
        // because both levels filter by it.
        QSqlQuery q = banco().select(
            QStringLiteral("SELECT ACOTA_VALOR_COTA FROM GRLACOTA WHERE ACOTA_MOEDA_COTA = ? AND ACOTA_DATA_COTA = "
                           "(SELECT MAX(ACOTA_DATA_COTA) FROM GRLACOTA WHERE ACOTA_MOEDA_COTA = ? AND ACOTA_DATA_COTA <= ?)"),
            {codigo, codigo, ate});
        std::optional<Valor> maior;
        // That date may have several rows: NULLs are skipped and the largest value wins, so 5.10
        // and 5.25 give 5.25. If no value is left, maior stays empty and the fallback below
        // applies.
        while (q.next()) {
            if (q.value(0).isNull()) continue;
            const Valor v = Valor::fromVariant(q.value(0));
            if (!maior || v > *maior) maior = v;
        }
        if (maior) return *maior;
    } catch (const DatabaseError& e) {
        // A lost connection is no missing quote: the run that asked stops and tells it once,
        // with what it stored.
        if (e.kind() == DbErrorKind::Lost) throw;
        reportDatabaseError(nullptr, e, kReadErrorsGoOn, QStringLiteral("Erro na obtenção da cotação da moeda: ") + moeda);
    }
    // Reached when there is no quote, when there are only NULL ones, or after the error box. The
    // answer is then 1, which leaves a multiplied amount unchanged, and only semCotacao
    // distinguishes it from a real quote of 1.
    if (semCotacao) *semCotacao = true;
    return um;
}

}  // namespace vexqz
