#pragma once
// The one difference between the PIS/Pasep and the Cofins credit windows: their tables,
// columns, control names, captions, hints, messages and sum check. Each window class takes
// one of these two descriptions; nothing else in them tells the contributions apart.
#include <QString>
#include <QStringList>

#include "common/Valor.h"

namespace vexqz {

struct CreditTax {
    using SumCheck = bool (*)(const QString& chave, const QString& empresa, const QString& referencia,
                              const QString& tipoCredito, const QString& parte1, const QString& parte2, Valor valor);

    // The credit window.
    QString window, title, menu;
    QString table, baseTable, adjustmentTable;
    QString rateColumn, baseColumn, unitRateColumn, quantityColumn;  // ALIQPIS, BASECALCPIS, QTDALIQPIS, QTDBASECALCPIS
    QString rateField, baseField, unitRateField, quantityField;      // txtPercPIS, txtBCPIS, txtPercPISQtd, txtBCPISQtd
    QString baseLabel, quantityLabel, unitRateLabel;
    QString rateHint, baseHint, quantityHint, unitRateHint;
    QString baseGridCaption, adjustmentGridCaption;
    QString dateHint, blankDateMessage;
    QString includeHint, changeHint, deleteHint;
    // The base details: tax-situation column, table and grid heading, the value columns in
    // table order (total, cumulative, non-cumulative, base, total quantity, quantity).
    QString cstColumn, cstTable, cstAlias, cstHeading;
    QStringList baseValueColumns;
    // The base-detail window.
    QString baseWindow, baseTitle;
    QString cstField, cstLabelName, cstDescriptionName, cstLabel, cstHint, cstBlankMessage, cstMissingMessage,
        cstLookupTitle, cstLookupSql;
    QStringList baseValueFields, baseValueLabels;
    QString baseIncludeHint, baseDeleteHint, baseChangeHint;
    // The adjustment window.
    QString adjustmentWindow, adjustmentTitle;
    QString adjustmentIncludeHint, adjustmentDeleteHint, adjustmentChangeHint;

    SumCheck sumCheck = nullptr;

    static const CreditTax& pis();
    static const CreditTax& cofins();
};

}  // namespace vexqz
