#pragma once
// The import of fixed-asset credits from the host's asset module for one unit and one
// month: the refresh of the IN86 fixed-asset table QZAtvBens from the assets and their
// depreciation movements, and the acquisition-credit operations of the month from the
// view VIEWQZOuAtd30, each replacing the operation stored under its key with its
// processes. No widgets but the parent of the messages.
#include <QDate>
#include <QString>
#include <QStringList>

#include "sped/registers/assets/RegrasAtivo.h"

class QWidget;

namespace vexqz {

struct AssetImportResult {
    int lidos = 0;          // host rows read (assets, or view rows in the credit window)
    int gravados = 0;       // rows written
    QStringList naoGravadas;  // rows the database refused (the old row kept), told once at the end
    bool interrompida = false;  // a record held by another station ended the run
};

class AssetImport {
public:
    // Period: one month (inicial and final in the same month of the same year).
    AssetImport(Database& db, QString empresa, QString unidade, QDate inicial, QDate final_, QWidget* janela = nullptr);

    // Refreshes QZAtvBens, one row per asset with depreciation movements, for the period's year.
    AssetImportResult atualizaBens();
    // Replaces the month's operations the view delivers; the others stay untouched.
    AssetImportResult importaOperacoes();

    // The view rows in the period's credit window, in the view's order (identification,
    // origin, use, acquisition date).
    QVector<ativos::LinhaVisaoAtivo> linhasDaVisao() const;

private:
    Database& m_db;
    QString m_empresa, m_unidade;
    QDate m_inicial, m_final;
    QWidget* m_janela;
};

}  // namespace vexqz
