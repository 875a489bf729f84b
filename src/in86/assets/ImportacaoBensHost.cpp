/*
 * Turns the host's asset records into rows of QZAtvBens for one year. ImportaBensHost reads the
 * assets in service, refuses those that fail a check, and asks lancamentos for the sums of each
 * remaining asset's postings. It then lays out key and values in the order AssetGateway declares
 * and has the stored row replaced. Refusals gather in the result beside the count of assets read,
 * so one bad asset does not end the run.
 */
#include "in86/assets/ImportacaoBensHost.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include "common/Session.h"
#include "common/Valor.h"
#include "common/Regras.h"
#include "sped/registers/assets/AssetGateway.h"
#include "in86/frame/TableColumns.h"
#include "platform/Database.h"
#include "in86/frame/FieldRules.h"
#include "platform/StatementReuse.h"

namespace vexqz::in86 {

using namespace Qt::StringLiterals;

// 10 February 2024 gives 29 February 2024.
QDate UltimoDiaDoMes(const QDate& data) { return QDate(data.year(), data.month(), data.daysInMonth()); }

namespace {

struct Lancamentos {
    Valor acumulado, periodo, valorReal;
    // Kept apart from the sums because postings can add up to zero and still count as
    // depreciation.
    bool temDepreciacao = false;
    QDate inicioDepreciacao;
};

// The postings of one asset, summed for the year (a read kept prepared through the run).
Lancamentos lancamentos(const QString& empresa, const QString& bem, int ano, const QDate& incorporacao) {
    Lancamentos l;
    // For an asset incorporated on 10 March 2023 the acquisition limit is 31 March 2023.
    const QDate inicioAno(ano, 1, 1), fimAquisicao = UltimoDiaDoMes(incorporacao);
    forEachRow(gBancoDados(),
               u"SELECT M.DATAMOV, M.VALOR1, T.DEPRECIA FROM MOVIMENTOBENS M JOIN TRANSATIVO T ON T.CODIGOEMP = "
               "M.CODIGOEMP AND T.CODIGO = M.TRANSACAO WHERE M.CODIGOEMP = ? AND M.NUMEROBEM = ?"_s,
               {empresa, bem}, [&](const QSqlQuery& q) {
                   const QDate data = dataDoBanco(q.value(0));
                   const Valor valor = Valor::fromVariant(q.value(1));
                   // A posting without a valid date belongs to no period and is passed over.
                   if (!data.isValid()) return;
                   if (q.value(2).toString() == u"S"_s) {
                       // Looks at depreciation postings of any year. One after the year cannot win
                       // for an imported asset, since temDepreciacao requires an earlier one.
                       if (!l.inicioDepreciacao.isValid() || data < l.inicioDepreciacao) l.inicioDepreciacao = data;
                       // With ano 2024, a posting of 31 December 2023 goes to acumulado, one of
                       // May 2024 to periodo and one of 2025 to neither. The comma keeps the flag
                       // inside the same branch as the sum.
                       if (data < inicioAno) l.acumulado += valor, l.temDepreciacao = true;
                       else if (data.year() == ano) l.periodo += valor, l.temDepreciacao = true;
                   } else if (!q.value(2).isNull() && data <= fimAquisicao) {
                       // Reached only by transactions whose DEPRECIA is filled with something
                       // other than "S"; a null one adds to nothing.
                       l.valorReal += valor;
                   }
               });
    return l;
}

}  // namespace

// The query asks for incorporation before 1 January of the next year, so all of 31 December
// counts. Returning true from the row handler goes on to the next asset.
ResultadoImportacaoHost ImportaBensHost(int ano) {
    ResultadoImportacaoHost r;
    const QString empresa = gSessao().gCodigoEmp;
    const QString anoTexto = QString::number(ano);
    // Host texts are bound as read: an apostrophe in a description is only a character.
    r.lidos = forEachHostRow(
        r,
        u"SELECT B.NUMEROBEM, B.ABREVIADO, B.MODELO, B.MARCA, B.UNIDADEMEDIDA, B.DOCREF, B.NUMREF, B.INCORPORACAO, "
        "B.VALOR, B.BAIXA, B.CONTACONTABILI, B.CONTACONTABILD, I.CODIGOITEM AS TEMITEM, S.CODIGO AS TEMSTATUS, "
        "T.CODIGO AS TEMTIPO, D.CODIGO AS TEMDEPRECIA, D.DEPRECIACAO FROM CADBENS B "
        "LEFT JOIN CADITENS I ON I.CODIGOEMP = B.CODIGOEMP AND I.CODIGOITEM = B.CODIGOITEM "
        "LEFT JOIN STATUSBEM S ON S.CODIGOEMP = B.CODIGOEMP AND S.CODIGO = B.STATUS "
        "LEFT JOIN TIPOBEM T ON T.CODIGOEMP = B.CODIGOEMP AND T.CODIGO = B.TIPOBEM "
        "LEFT JOIN TIPODEPRECIA D ON D.CODIGOEMP = B.CODIGOEMP AND D.CODIGO = B.TIPODEPRECIA "
        "WHERE B.CODIGOEMP = ? AND B.INCORPORACAO < ? AND (B.BAIXA IS NULL OR B.BAIXA >= ?) ORDER BY B.NUMEROBEM"_s,
        {empresa, QDate(ano + 1, 1, 1), QDate(ano, 1, 1)}, [&](const QSqlRecord& b) {
            const QString numero = b.value(u"NUMEROBEM"_s).toString();
            auto recusa = [&](const QString& motivo) { r.recusados << numero.trimmed() + u": "_s + motivo; };
            // The joins are LEFT so that an asset lacking one of these rows still arrives here and
            // can be listed with a reason. The first check that fails gives the only reason
            // recorded.
            if (b.value(u"TEMITEM"_s).isNull()) { recusa(u"item do bem não cadastrado"_s); return true; }
            if (b.value(u"TEMSTATUS"_s).isNull()) { recusa(u"situação do bem não cadastrada"_s); return true; }
            if (b.value(u"TEMTIPO"_s).isNull()) { recusa(u"tipo do bem não cadastrado"_s); return true; }
            if (b.value(u"TEMDEPRECIA"_s).isNull()) { recusa(u"tipo de depreciação não cadastrado"_s); return true; }
            // The asset number is also its filing number, of 12 characters: a longer one would be cut.
            if (numero.trimmed().size() > 12) { recusa(u"número do bem com mais de 12 caracteres"_s); return true; }
            const QString numRef = b.value(u"NUMREF"_s).toString().trimmed();
            if (numRef.size() > 12) { recusa(u"número do documento de aquisição com mais de 12 caracteres"_s); return true; }
            const QDate incorporacao = dataDoBanco(b.value(u"INCORPORACAO"_s));
            if (!incorporacao.isValid()) { recusa(u"data de incorporação inválida"_s); return true; }
            const Valor valor = Valor::fromVariant(b.value(u"VALOR"_s));
            // Needs the valid incorporation date checked above, from which the limit for the value
            // in reais is worked out.
            const Lancamentos l = lancamentos(empresa, numero, ano, incorporacao);
            if (!l.temDepreciacao) { recusa(u"sem lançamento de depreciação até o fim do ano"_s); return true; }
            // Only negative amounts are refused; zero passes.
            if (valor.raw() < 0) { recusa(u"valor de aquisição negativo"_s); return true; }
            if (l.valorReal.raw() < 0) { recusa(u"valor de aquisição em reais negativo"_s); return true; }
            // The query also lets through assets written off after the year: with ano 2024, a
            // write-off in 2025 is stored as "00000000", as is a missing one.
            const QDate baixa = dataDoBanco(b.value(u"BAIXA"_s));
            // Empty parts keep their dashes: "TORNO" with no model, make "X" and unit "UN" gives
            // "TORNO--X-UN".
            const QString identificacao = b.value(u"ABREVIADO"_s).toString().trimmed() + u'-' +
                                          b.value(u"MODELO"_s).toString().trimmed() + u'-' +
                                          b.value(u"MARCA"_s).toString().trimmed() + u'-' +
                                          b.value(u"UNIDADEMEDIDA"_s).toString().trimmed();
            const QVariantList chave{empresa, anoTexto, brancos(numero, 20)};
            // Every imported asset is of nature "1" (the original asset): the host keeps no other.
            const QVariantList valores{
                u"1"_s, QString(20, u' '), brancos(identificacao, 45),
                brancos(b.value(u"CONTACONTABILI"_s).toString(), 28), brancos(b.value(u"CONTACONTABILD"_s).toString(), 28),
                incorporacao.toString(u"yyyyMMdd"_s), brancos(b.value(u"DOCREF"_s).toString().trimmed(), 3),
                QString(5, u' '), brancos(numRef, 12), valor.toVariant(2), l.valorReal.toVariant(2), brancos(numero, 12),
                l.inicioDepreciacao.isValid() ? l.inicioDepreciacao.toString(u"yyyyMMdd"_s) : u"00000000"_s,
                Valor::fromVariant(b.value(u"DEPRECIACAO"_s)).toVariant(2), absoluteAmount(l.acumulado).toVariant(2),
                absoluteAmount(l.periodo).toVariant(2),
                baixa.isValid() && baixa.year() == ano ? baixa.toString(u"yyyyMMdd"_s) : u"00000000"_s};
            // Seventeen values go in by position against the seventeen columns of
            // AssetGateway::assets(), so the two lists must change together. Its result decides
            // whether the run goes on.
            return SubstituiRegistroHost(r, numero, AssetGateway::assets(), chave, valores);
        });
    return r;
}

}  // namespace vexqz::in86
