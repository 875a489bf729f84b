#pragma once
// Labels and row faults of the goods-note check, as plain functions over stored values.
#include <QString>

namespace vexqz::checks {

// The freight-mode label of a note in the layout of its own date (the issue date of an exit
// note, the entry date of an entry note; YYYYMMDD): before 2012, before October 2017, later.
QString rotuloFreteNfP(const QString& tipoFrete, const QString& tipoNota, const QString& dataEmissao,
                       const QString& dataEntSai);
QString rotuloPagamento(const QString& tipoPagamento);
QString rotuloApuracaoIpi(const QString& periodo);
QString rotuloTipoImportacao(const QString& tipo);
QString rotuloOrigemProcesso(const QString& origem);  // one blank for an unknown origin

// The faults of a note header, run together: access key (NF-e and NFC-e only), freight, payment.
QString mensagensHeaderNfP(const QString& modelo, const QString& chave, bool chaveDuplicada,
                           const QString& tipoFrete, const QString& tipoPagamento);

// The header amount that "Valor Total na NF x Itens" compares for a `txtCampo` entry:
// the header column, the detail column and the detail table; false for an unknown entry.
struct ValorComparado {
    QString cabecalho;
    QString detalhe;
    QString tabela;
};
bool valorComparado(const QString& entrada, ValorComparado& v);

}  // namespace vexqz::checks
