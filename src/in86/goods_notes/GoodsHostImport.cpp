/*
 * Builds the keys and conditions that host imports of goods notes and their complements must form
 * alike, because a different padding or cut would miss the stored note.
 */
#include "in86/goods_notes/GoodsHostImport.h"

#include "common/Session.h"
#include "common/Regras.h"
#include "platform/Database.h"

namespace vexqz::in86 {

using namespace Qt::StringLiterals;

// A missing row gives an empty string, while a blank series gives five blanks.
QString ownNoteSeries(const QString& unidade) {
    const auto s = gBancoDados().first(u"SELECT SERIE_NOTA_FISCAL FROM GRLAPLVF WHERE EMPRESA = ? AND UNIDADE = ?"_s,
                                       {gSessao().gCodigoEmp, unidade});
    return s ? brancos(s->value(0).toString(), 5) : QString();
}

// The prefix replaces every %1; the caller binds first and last day, in that order, after its
// earlier values.
QString bookedInPeriod(const QString& prefix) {
    return u" AND EXISTS (SELECT 1 FROM LVFAREHD WHERE AREHD_EMPRESA = %1_EMPRESA AND AREHD_UNIDADE = %1_UNIDADE "
           "AND AREHD_NUM_NRM = %1_NUM_NRM AND AREHD_NUM_NRM <> '0000000000' AND AREHD_STATUS <> 'C' "
           "AND AREHD_DATA_ENT >= ? AND AREHD_DATA_ENT <= ?)"_s.arg(prefix);
}

QString ThirdPartyKey::label() const {
    return participante.trimmed() + u'/' + modelo + u'/' + serie.trimmed() + u'/' + numero;
}

// The number is converted last, so on false the other three parts are already filled.
bool thirdPartyKey(ResultadoImportacaoHost& r, const QSqlRecord& row, ThirdPartyKey& k) {
    k.participante = brancos(hostText(row, "TIPO") + hostText(row, "FORNECEDOR"), 14);
    k.modelo = brancos(hostText(row, "MODELO"), 2);
    k.serie = brancos(hostText(row, "SERIE_NF"), 5);
    const QString numero = hostText(row, "NUM_NF");
    return hostNoteNumber(r,
                          k.participante.trimmed() + u'/' + k.modelo + u'/' + k.serie.trimmed() + u'/' +
                              numero.trimmed(),
                          numero, 6, k.numero);
}

// "7" becomes "0007", then "007"; an empty text gives "000".
QString lineNumber(const QString& host) { return (u"000"_s + host.trimmed()).right(3); }

}  // namespace vexqz::in86
