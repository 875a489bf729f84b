/*
 * Copies participants and items from the host tables into the IN86 registers and derives their
 * inclusion dates from documents. A run builds its query and passes it to the forEachHostRow of
 * this namespace; the callback brings a row to stored form and replaces or updates the register
 * row. One result object travels through the whole run: the loop and the writing functions both
 * record in it what was read, written, refused or stopped, and the windows read it afterwards.
 */
#include "in86/auxiliary/ImportacaoHostAuxiliar.h"

#include <QDate>
#include <QSqlRecord>

#include "common/Dates.h"
#include "common/HostRowStream.h"
#include "common/Session.h"
#include "common/Valor.h"
#include "in86/auxiliary/AuxiliaryGateway.h"
#include "in86/frame/HostNoteImport.h"
#include "in86/frame/TableColumns.h"
#include "platform/Database.h"
#include "common/Regras.h"

namespace vexqz::in86 {

using namespace Qt::StringLiterals;

namespace {

// Puts eight zeros in front and keeps the last eight characters: "12345" gives "00012345", an
// empty text gives eight zeros, and a longer text loses its leading characters.
QString zeros8(const QString& t) { return (u"00000000"_s + t.trimmed()).right(8); }
QString hoje() { return DataServidor().date().toString(u"yyyyMMdd"_s); }

}  // namespace

// Adds to the shared row loop the sending of notes in groups and the marking of a lost run in r.
// Database errors of other kinds are thrown on to the caller.
int forEachHostRow(ResultadoImportacaoHost& r, const QString& sql, const QVariantList& params,
                   const std::function<bool(const QSqlRecord&)>& each, const std::function<void()>& depois) {
    bool perdida = false;
    // The run's notes go to the server several at a time; those kept when the rows end are
    // written inside the run, their loss told as any row's.
    HostNotesInFlight grupo(r);
    const int lidas = vexqz::forEachHostRow(
        gBancoDados(), sql, params,
        [&](const QSqlRecord& row) {
            try {
                return each(row);
            } catch (const DatabaseError& e) {
                // The notes kept before a failure the window tells are written first, as they
                // would have been one at a time.
                if (e.kind() != DbErrorKind::Lost) {
                    // Tried only while the connection is still there. A second failure is
                    // swallowed so that it cannot take the place of the first.
                    try {
                        grupo.send();
                    } catch (const DatabaseError&) {
                        // The failure under way is the one told.
                    }
                }
                // The inner handler has ended by now, so this rethrows the error of the row and
                // not one raised by the send.
                throw;
            }
        },
        &perdida,
        [&] {
            // depois goes first, so that notes it adds still leave with the last send.
            if (depois) depois();
            grupo.send();
        });
    // Both marks are set together: the first makes the window list the run as interrupted, the
    // second keeps listaResultado from also blaming a row held by another station.
    if (perdida) r.interrompida = r.avisada = true;
    return lidas;
}

bool SubstituiRegistroHost(ResultadoImportacaoHost& r, const QString& codigo, const QString& exclusao,
                           const QVariantList& chave, const QString& insercao, const QVariantList& valores) {
    // The order matters: the old row has to go before the new one with the same key is inserted.
    return SubstituiNotaHost(r, codigo, {{exclusao, chave}, {insercao, valores}});
}

bool SubstituiRegistroHost(ResultadoImportacaoHost& r, const QString& codigo, const DocumentTable& tabela,
                           const QVariantList& chave, const QVariantList& valores) {
    // The key values serve twice, alone for the delete and in front of the other values for the
    // insert. For a participant that makes two values for the first statement and twenty-one for
    // the second.
    return SubstituiRegistroHost(r, codigo, deleteByKey(tabela), chave, insertRow(tabela), chave + valores);
}

// Type "C" and code "00123" give "C00123" followed by eight blanks. The query for new partners
// builds the same text in SQL, so the two must change together.
QString CodigoParticipanteHost(const QString& tipo, const QString& codigo) { return brancos(tipo + codigo, 14); }

QString EnderecoHost(const QString& rua, const QString& numero, const QString& complemento) {
    const QString n = numero.trimmed();
    // Text that is not a number gives no value here and is therefore kept. "RUA A", "120" and
    // "FUNDOS" give "RUA A 120 FUNDOS"; with "0" as the number the result is "RUA A FUNDOS".
    const auto v = Valor::parse(n);
    // A number that reads as zero (or is empty) is left out; one with letters ("S/N") stays.
    const bool semNumero = n.isEmpty() || (v && v->isZero());
    return rua.trimmed() + u' ' + (semNumero ? QString() : n + u' ') + complemento.trimmed();
}

ResultadoImportacaoHost ImportaParticipantesHost(const QString& inicial, const QString& final, const QStringList& tipos,
                                                 bool soNovos) {
    ResultadoImportacaoHost r;
    const QString empresa = gSessao().gCodigoEmp;
    // MIN in the country subquery guarantees a single value, so a repeated country code cannot
    // break the query or double a partner; a country not found gives null, stored as blanks. The
    // IN list gets one placeholder for each type letter, three letters giving "?, ?, ?". An empty
    // list of types would leave IN () and fail, so the caller has to pass at least one.
    QString sql = u"SELECT S.AEMPR_DT_ULT_ATUAL AS DataAtual, S.AEMPR_TIPO AS TipoEmpr, S.AEMPR_CODIGO AS CodigoEmpr, "
                  "S.AEMPR_CGC AS CGCEmpr, S.AEMPR_CPF AS CPFEmpr, S.AEMPR_CGC_CPF AS CGCCPFEmpr, "
                  "S.AEMPR_INSC_EST AS InscricaoEstadualEmpr, S.AEMPR_INSC_MUN AS InscricaoMunicipalEmpr, "
                  "S.AEMPR_RAZAO_SOCIAL AS RazaoSocialEmpr, S.AEMPR_RUA_AV AS RuaAvEmpr, S.AEMPR_NRO AS NroEmpr, "
                  "S.AEMPR_COMPL AS ComplEmpr, S.AEMPR_BAIRRO_DIST AS BairroEmpr, S.AEMPR_CEP AS CEPEmpr, "
                  "S.AEMPR_CIDADE AS CidadeEmpr, S.AEMPR_ESTADO AS EstadoEmpr, "
                  "(SELECT MIN(G.ABREVIADA_PAIS) FROM GRLAPAIS G WHERE G.PAIS = S.AEMPR_PAIS) AS PaisEmpr, "
                  "S.AEMPR_NOME_CONT1 AS ContatoEmpr, S.AEMPR_FONE_CONT1 AS TelefoneEmpr, S.AEMPR_FAX_CONT1 AS FaxEmpr, "
                  "S.AEMPR_TELEX_CONT1 AS CelularEmpr, S.AEMPR_CEP_POSTAL AS CEPPostalEmpr, "
                  "S.AEMPR_CAIXA_POSTAL AS CaixaPostalEmpr FROM SUPAEMPR S "
                  "WHERE S.AEMPR_CODIGO >= ? AND S.AEMPR_CODIGO <= ? AND S.AEMPR_TIPO IN ("_s +
                  QStringList(tipos.size(), u"?"_s).join(u", "_s) + u')';
    // Bound in the order of the text: first code, last code, the type letters, and last the
    // company when only new partners are wanted.
    QVariantList params{inicial, final};
    for (const QString& t : tipos) params << t;
    if (soNovos) {
        // The stored code has 14 characters, so the comparison adds eight blanks to the type
        // letter and the five digits. The concatenation operator comes from the database in use,
        // and both places marked %1 receive it.
        sql += u" AND NOT EXISTS (SELECT 1 FROM QZCadastroPJPF P WHERE P.CODIGOEMP = ? AND "
               "P.CODPARTICIPANTE = S.AEMPR_TIPO %1 S.AEMPR_CODIGO %1 '        ')"_s.arg(OperadorConcatenacao());
        params << empresa;
    }
    // Columns 2 and 3 of the select list, the type and the code; a column put before them would
    // change the order.
    sql += u" ORDER BY 2, 3"_s;
    // Taken once before the loop, so that a run passing midnight gives one date to all the rows
    // that need it.
    const QString dataRun = hoje();
    r.lidos = forEachHostRow(r, sql, params, [&](const QSqlRecord& p) {
        const auto v = [&p](const char* c) { return p.value(QLatin1String(c)).toString(); };
        const QString codigo = CodigoParticipanteHost(v("TipoEmpr"), v("CodigoEmpr"));
        const QString data = v("DataAtual");
        // Eight characters alone are not enough: "20240230" has the length but is no day of the
        // calendar, and such a row takes the date of the run.
        const bool dataValida = data.size() == 8 && QDate::fromString(data, u"yyyyMMdd"_s).isValid();
        const bool juridica = v("CGCCPFEmpr").trimmed().isEmpty();
        // The company number is read from its second character on, fourteen characters at most, so
        // a fifteen-character value loses its first one. The personal number is used when
        // CGCCPFEmpr is not blank.
        const QString documento = juridica ? v("CGCEmpr").mid(1, 14) : v("CPFEmpr");
        // The order is that of the columns in AuxiliaryGateway::participants, since the insert
        // binds by position. The query reads nothing for CARGO and EMAIL, so blanks of 20 and 80
        // characters hold their places. A null host value becomes an empty text first and is then
        // filled like one.
        const QVariantList valores{dataValida ? data : dataRun,
                                   brancos(documento, 14),
                                   brancos(v("InscricaoEstadualEmpr"), 14),
                                   brancos(v("InscricaoMunicipalEmpr"), 14),
                                   brancos(v("RazaoSocialEmpr"), 70),
                                   brancos(EnderecoHost(v("RuaAvEmpr"), v("NroEmpr"), v("ComplEmpr")), 60),
                                   brancos(v("BairroEmpr").trimmed(), 20),
                                   brancos(v("CidadeEmpr").trimmed(), 20),
                                   brancos(v("EstadoEmpr").trimmed(), 2),
                                   brancos(v("PaisEmpr"), 20),
                                   zeros8(v("CEPEmpr")),
                                   brancos(v("ContatoEmpr").trimmed(), 20),
                                   brancos(v("TelefoneEmpr").trimmed(), 20),
                                   brancos(v("FaxEmpr").trimmed(), 20),
                                   brancos(v("CelularEmpr").trimmed(), 20),
                                   QString(20, u' '),
                                   zeros8(v("CEPPostalEmpr")),
                                   brancos(v("CaixaPostalEmpr").trimmed(), 10),
                                   QString(80, u' ')};
        return SubstituiRegistroHost(r, codigo, AuxiliaryGateway::participants(), {empresa, codigo}, valores);
    });
    return r;
}

// Runs two passes with a result for each: first the item master, then the company's CADITENS codes
// that the master lacks. A code present in both therefore keeps the master's description.
ResultadoImportacaoItensHost ImportaItensHost(bool soNovos) {
    ResultadoImportacaoItensHost r;
    const QString empresa = gSessao().gCodigoEmp;
    const QString dataRun = hoje();
    const QString cc = OperadorConcatenacao();
    // Runs one query and answers whether the next may follow. Columns are read by position, so
    // both queries must give the code first and the description second.
    auto passa = [&](ResultadoImportacaoHost& res, const QString& sql, const QVariantList& params) {
        res.lidos = forEachHostRow(res, sql, params, [&](const QSqlRecord& i) {
            const QString codigo = brancos(i.value(0).toString(), 20);
            return SubstituiRegistroHost(res, codigo, AuxiliaryGateway::items(), {empresa, codigo},
                                         {dataRun, brancos(i.value(1).toString(), 45)});
        });
        return !res.interrompida;
    };
    QString sql = u"SELECT AITCD_COD_ITEM AS CODIGO, AITCD_DESCRICAO AS DESCRICAO FROM ENGAITCD"_s;
    QVariantList params;
    if (soNovos) {
        // Stored codes have 20 characters. The four blanks added make a host code of sixteen equal
        // to its stored form; the CADITENS query does the same.
        sql += u" WHERE NOT EXISTS (SELECT 1 FROM QZCadastroItem Q WHERE Q.CODIGOEMP = ? AND "
               "Q.CODIGOITEM = AITCD_COD_ITEM %1 '    ')"_s.arg(cc);
        params << empresa;
    }
    sql += u" ORDER BY 1"_s;
    // After a stop the second pass is not tried, and r.bens stays as it was created, with nothing
    // read.
    if (!passa(r.itens, sql, params)) return r;
    sql = u"SELECT C.CODIGOITEM AS CODIGO, C.DESCRICAO AS DESCRICAO FROM CADITENS C WHERE C.CODIGOEMP = ?"_s;
    // The list is replaced, not extended: this query has one placeholder whether or not only new
    // items are wanted, because its subquery takes the company from C.
    params = {empresa};
    if (soNovos)
        sql += u" AND NOT EXISTS (SELECT 1 FROM QZCadastroItem Q WHERE Q.CODIGOEMP = C.CODIGOEMP AND "
               "Q.CODIGOITEM = C.CODIGOITEM %1 '    ')"_s.arg(cc);
    // Leaves the codes of the item master to the first pass; without it the second would overwrite
    // their descriptions.
    sql += u" AND NOT EXISTS (SELECT 1 FROM ENGAITCD E WHERE E.AITCD_COD_ITEM = C.CODIGOITEM) ORDER BY 1"_s;
    passa(r.bens, sql, params);
    return r;
}

ResultadoImportacaoHost AtualizaDataPorDocumentos(const QString& tabela, const QString& colunaCodigo,
                                                  const QString& fontes) {
    ResultadoImportacaoHost r;
    const QString empresa = gSessao().gCodigoEmp;
    // Bound below as date, company, code. Here %1 is the table and %2 the column, while the query
    // that follows has them the other way round.
    const QString sql = u"UPDATE %1 SET DATAATUALIZACAO = ? WHERE CODIGOEMP = ? AND %2 = ?"_s.arg(tabela, colunaCodigo);
    // One row comes back for each code that has a dated document, so lidos counts those codes and
    // not the whole register. The comparison with zeros drops null and zero dates before MIN can
    // pick them: 00000000, 20240310 and 20240115 give 20240115. All the texts go in through one
    // arg call, so a percent sign inside fontes would not be taken for a placeholder.
    r.lidos = forEachHostRow(
        r,
        u"SELECT R.%1, MIN(D.DATA) FROM %2 R JOIN (%3) D ON D.CODIGOEMP = R.CODIGOEMP AND D.CODIGO = R.%1 "
        "WHERE R.CODIGOEMP = ? AND D.DATA > '00000000' GROUP BY R.%1 ORDER BY 1"_s.arg(colunaCodigo, tabela, fontes),
        {empresa}, [&](const QSqlRecord& d) {
            // Counted once its batch is committed, as every host row written is.
            return SubstituiNotaHost(r, d.value(0).toString(), {{sql, {d.value(1), empresa, d.value(0)}}});
        });
    return r;
}

// A union takes its column names from the first SELECT, so the aliases CODIGO and DATA are needed
// there only. The sources are not limited by unit or by kind of title: the earliest date is that
// of the whole company.
ResultadoImportacaoHost AtualizaDataParticipantes() {
    return AtualizaDataPorDocumentos(u"QZCadastroPJPF"_s, u"CODPARTICIPANTE"_s,
                         u"SELECT CODIGOEMP, CODPARTICIPANTE AS CODIGO, DATAOPERACAO AS DATA FROM QZFinTitulo "
                         "UNION ALL SELECT CODIGOEMP, CODPARTICIPANTE, DATAEMISSAO FROM QZFisNFPJM "
                         "UNION ALL SELECT CODIGOEMP, CODTRANSPORTE, DATAEMISSAO FROM QZFisNFPJM "
                         "UNION ALL SELECT CODIGOEMP, CODPARTICIPANTE, DATAENTRADA FROM QZFisNFTrM "
                         "UNION ALL SELECT CODIGOEMP, CODPARTICIPANTE, DATAEMISSAO FROM QZFisNFSrM "
                         "UNION ALL SELECT CODIGOEMP, CODPARTICIPANTE, DATAEMISSAO FROM QZFisNFSrTM"_s);
}

// The lines of QZFisNFTrI take the entry date of their header, joined on company, unit,
// participant, document type, series and number. QZEstProduto, which SelecaoItens reads without a
// date, is not a source here.
ResultadoImportacaoHost AtualizaDataItens() {
    return AtualizaDataPorDocumentos(u"QZCadastroItem"_s, u"CODIGOITEM"_s,
                         u"SELECT CODIGOEMP, MERCADORIA AS CODIGO, DATAEMISSAO AS DATA FROM QZFisNFPJI "
                         "UNION ALL SELECT L.CODIGOEMP, L.MERCADORIA, H.DATAENTRADA FROM QZFisNFTrI L JOIN QZFisNFTrM H "
                         "ON H.CODIGOEMP = L.CODIGOEMP AND H.CODIGOUNIDADE = L.CODIGOUNIDADE AND "
                         "H.CODPARTICIPANTE = L.CODPARTICIPANTE AND H.TIPODOCUMENTO = L.TIPODOCUMENTO AND "
                         "H.SERIE = L.SERIE AND H.NUMERO = L.NUMERO "
                         "UNION ALL SELECT CODIGOEMP, SERVICO, DATAEMISSAO FROM QZFisNFSrI "
                         "UNION ALL SELECT CODIGOEMP, SERVICO, DATAEMISSAO FROM QZFisNFSrTI "
                         "UNION ALL SELECT CODIGOEMP, MERCADORIA, DATAMOVIMENTO FROM QZEstEstoque "
                         "UNION ALL SELECT CODIGOEMP, MERCADORIA, DATAINV FROM QZEstInv"_s);
}

}  // namespace vexqz::in86
