#pragma once
// What the windows of the other operations and of the withholdings share: the hourglass, a
// list set by its code, a code checked against its table with its description, the F2 list
// and the opening of a window that returns nothing to its opener.
#include <QString>
#include <QStringList>
#include <QVariantList>

#include "common/Valor.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace vexqz::outras {

class Ampulheta {
public:
    Ampulheta();
    ~Ampulheta();
    Ampulheta(const Ampulheta&) = delete;
    Ampulheta& operator=(const Ampulheta&) = delete;
};

// The items of a list, none chosen.
QComboBox* novaLista(QWidget* janela, const QString& nome, const QStringList& itens);
// Chooses the item whose text begins with codigo; false (nothing chosen) when none does.
bool selecionaCodigo(QComboBox* lista, const QString& codigo);
// The F2 list (frmGridAll) with this title and query, answering into campo.
void consulta(QWidget* janela, QLineEdit* campo, const QString& titulo, const QString& sql,
              const QVariantList& params = {});
// The unit field's hint and its F2 list (the units of the login company).
extern const QString kDicaUnidade;
void consultaUnidade(QWidget* janela, QLineEdit* campo);
// A window that passes nothing back: its opener and the opener's menu entry wait for its end.
QWidget* abreSemRetorno(QWidget* abridor, QWidget* janela);
// The date field's DDMMYYYY as YYYYMMDD; empty when it is no date.
QString dataYmd(const QString& ddmmyyyy);
// YYYYMMDD as DDMMYYYY; empty when it is no date.
QString dataDdmmyyyy(const QString& yyyymmdd);
// The amount typed in a field; zero when it is no number.
Valor typedAmount(const QLineEdit* field);

}  // namespace vexqz::outras
