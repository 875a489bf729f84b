#pragma once
// What every look-up and search window shares: finding the window a field belongs to,
// answering the field (write the value, then queue Enter so its own validation runs),
// and filling a grid from a query up to the grid's capacity.
#include <QString>
#include <QVariantList>
#include <functional>

class QLineEdit;
class QSqlQuery;
class QWidget;

namespace vexqz {

class FlexGrid;

inline const QString kMsgCapacidadeConsulta = QStringLiteral(
    "Informação selecionada excede a capacidade da consulta, não será mostrada toda a informação");

// The most rows a look-up grid holds; past it the capacity message is shown and the rows
// already loaded stay. Tests lower it.
int capacidadeConsulta();
void setCapacidadeConsulta(int linhas);

// The window a field lives in: its nearest ancestor named like a window ("frm..."), else
// its top-level widget.
QWidget* janelaDoCampo(QWidget* campo);

// Writes the value into the field (its change signals fire) and queues one Enter for it.
void respondeCampo(QLineEdit* campo, const QString& valor);

// The text without blanks at its end.
QString aparaDireita(const QString& texto);

// Reads every row of the query into the grid, one row per record as the converter builds
// it. Stops at the capacity with the capacity message. Answers the number of rows loaded.
int carregaGrid(FlexGrid* grid, QSqlQuery& query, const std::function<QStringList(const QSqlQuery&)>& linha,
                QWidget* parent);

}  // namespace vexqz

class QDialog;
class QVBoxLayout;
class QPushButton;

namespace vexqz {

// The grid of a look-up or search window ("grdConsulta"), added to the layout; a
// double-click on a row calls escolhe with the row.
FlexGrid* adicionaGradeConsulta(QDialog* janela, QVBoxLayout* layout, const QStringList& titulos,
                                const std::function<void(int)>& escolhe);
// The "&Cancelar" button at the right (closes without an answer).
void adicionaCancelar(QDialog* janela, QVBoxLayout* layout);
// The "&Processar" and "&Cancelar" buttons of the searches; processa runs the search.
QPushButton* adicionaProcessarCancelar(QDialog* janela, QVBoxLayout* layout, const std::function<void()>& processa);

}  // namespace vexqz
