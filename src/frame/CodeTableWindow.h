#pragma once
// The code-table window: the maintenance frame of the SPED code tables and of the
// simple SPED registers (participants, items, units, genres, services). It is the
// register window frame (frame/RegisterWindow.h) configured by one Definicao, so the
// key handling, validation pass, writes, delete guard, navigation, grid, F1/F2, focus
// colours and hints are the same code as in the company registers.
//
// What a member window gives (CodeTableWindow::Definicao):
//  - windowName, title (the caption gets " - user (short name) - date" appended), helpCode;
//  - table and fixed condition: scopeColumns/scopeValues, added to every read, write and
//    count of the window (CODIGOEMP = login company: use scopeEmpresa());
//  - the key: keyColumn, keyWidth, keyPad (Blank: apostrophes made blanks, then cut or
//    blank-padded on the right, leading blanks and case kept; Zero: trimmed, zero-filled
//    on the left), keyValidator (after the blank test and the padding; answer a message
//    to refuse), keyControlName/keyLabelName when the key field is not "txtCódigo";
//  - data fields: RegisterWindow::Field (kind, column, width, pad, freeText, hint,
//    validator, next, look-up, calendar, readOnly). Helpers descricao(), validadeInicial/
//    validadeFinal() and flag() give the usual description field, validity dates and
//    "S"/"N" check box; next = "@botao" sends Enter to
//    the first enabled of Incluir, Alterar, Fim;
//  - hints and messages: keyHint, hintIncluir/Alterar/Excluir, gridHint, blankKeyMessage,
//    deleteRefusedMessage (a non-zero guard total, a failing count, or a DELETE the
//    database refuses);
//  - the F2 look-up of the key: lookupTitle, lookupSql (columns Codigo and Nome);
//  - the grid: columns (GridColumn: heading, alignment code, trim, format of the value,
//    sample text for the width, hidden sort-key column, numeric sort), gridSql (columns
//    in the order of `columns`, bound to gridParams(), by default the scope values),
//    stretchColumns (share the spare width), wrapRows (top-aligned, wrapped texts,
//    taller rows when the texts do not fit);
//  - the delete guard: references (table, column, company?), counted one after the other
//    with the prepared key; a total above zero, or a count that fails, refuses the delete;
//  - navigation: wrapHigh ("A&nterior" restarts below it), wrapLow ("&Próximo" restarts
//    above it; default blanks of the key width), previousCaption ("A&nterior" or "&Anterior").
//
// Members with differences subclass CodeTableWindow and override the hooks of
// RegisterWindow (carregaRegistro, chaveValidada, preparaGravacao, validacaoExtra,
// valoresGravacao, executaExclusao, limpaCampos, consultaF2, incluir/alterar/excluir,
// carregaGrade/ordenaGrade/carregaLinhaGrade) and, here, anteriorTabela/proximoTabela,
// guardas, parametrosGrade; defineEscopo changes the fixed condition at run time (a
// group option, for instance). Every value reaches SQL as a bound parameter.
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>

#include "frame/RegisterWindow.h"

namespace vexqz {

class CodeTableWindow : public RegisterWindow {
    Q_OBJECT
public:
    struct GridColumn {
        QString heading;               // empty: a hidden column (width 0), e.g. a sort key
        int align = 1;                 // FlexGrid alignment code: 1 left-centre, 4 centre, 7 right-centre, 0 left-top
        bool trim = true;              // right-trimmed; false shows the value as stored
        std::function<QString(const QVariant&)> format;  // the cell text of the column's value
        QString sample;                // the column is sized on this text instead of the values
        int sortKey = -1;              // a header click sorts by this (hidden) column...
        bool numericSort = false;      // ...and, when numeric, ascending on the first click
    };

    struct Reference {                 // one count of the delete guard
        QString table;
        QString column;
        bool company = false;          // limited to the login company (CODIGOEMP)
    };

    struct Definicao {
        QString windowName;
        QString title;
        QString helpCode;
        QString table;
        QStringList scopeColumns;
        QVariantList scopeValues;
        QString keyColumn = QStringLiteral("CODIGO");
        int keyWidth = 2;
        Pad keyPad = Pad::Blank;
        Validator keyValidator;
        QString keyLabel = QStringLiteral("Código");
        QString keyControlName;        // empty: "txtCódigo"
        QString keyLabelName;          // empty: "lblCódigo"
        QVector<Field> fields;
        QString keyHint;
        QString hintIncluir, hintAlterar, hintExcluir;
        QString gridHint = QStringLiteral(
            "Selecione o registro para alteração, selecione a coluna para ordenação. F2-Copia seleção");
        QString blankKeyMessage;
        QString deleteRefusedMessage;
        QString lookupTitle;
        QString lookupSql;
        QVariantList lookupParams;
        QList<GridColumn> columns;
        QString gridSql;
        QList<int> stretchColumns;
        bool wrapRows = false;
        QList<Reference> references;
        QString wrapLow;               // null: blanks of the key width
        QString wrapHigh;              // null: "Z"s of the key width
        QString previousCaption = QStringLiteral("A&nterior");
    };

    explicit CodeTableWindow(const Definicao& def, QWidget* parent = nullptr);

    // The usual description field "txtDescrição" (column DESCRICAO, free text, blank-padded).
    static Field descricao(int width, const QString& hint, const QString& next = QStringLiteral("@botao"));
    // The validity-period dates ("Validade Inicial"/"Validade Final"): a ##/##/#### field
    // with the F2 calendar, checked by `validator`.
    static Field validadeInicial(const QString& name, Validator validator);
    static Field validadeFinal(const QString& name, Validator validator);
    // A yes/no check box stored as "S"/"N".
    static Field flag(const QString& name, const QString& caption, const QString& column, const QString& hint);
    // The fixed condition of a register of the login company.
    static QStringList escopoEmpresaColunas() { return {QStringLiteral("CODIGOEMP")}; }
    static QVariantList escopoEmpresaValores();
    // Standard grid columns: the code as stored, a right-trimmed text, a centred flag.
    static GridColumn colunaCodigo(const QString& heading = QStringLiteral("Código"));
    static GridColumn colunaTexto(const QString& heading);
    static GridColumn colunaCentro(const QString& heading);

    const Definicao& definicao() const { return m_def; }

    void carregaGrade() override;
    void ordenaGrade(int col) override;

    // The previous and next buttons (RegisterWindow's wrap-around browsing by default).
    virtual void anteriorTabela();
    virtual void proximoTabela();

protected:
    QList<Guard> guardas() override;
    // The bound values of gridSql (default: the scope values).
    virtual QVariantList parametrosGrade() const;
    // Changes the values of the fixed condition (same columns) for every later statement.
    void defineEscopo(const QVariantList& values);
    // Browses with a read of one row (the key bound last); without a row the key field takes
    // restart and the read runs again. The row found is shown; the buttons are reset.
    void navegaCom(const QString& sql, const QVariantList& scope, const QString& restart);
    // Gives the stretched grid columns the spare width (after a fill and on every resize).
    void reparteSobra();
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Definicao m_def;
    QHash<int, int> m_larguraNatural;
};

}  // namespace vexqz
