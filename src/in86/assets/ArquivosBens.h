#pragma once
// The IN86 fixed-asset file (271-character records of QZAtvBens of one calendar year), its
// generator window and its text import, described on the IN86 frames.
#include <QHash>
#include <QStringList>

#include "in86/frame/ImportacaoTextoIN86.h"
#include "in86/frame/JanelaGeradorIN86.h"

namespace vexqz::in86 {

// A record builder of a kind whose fields take, in the layout's order, the columns given:
// characters as stored, dates DDMMYYYY, numbers with 2 implied decimals unless decimais
// names the column with its own.
MontadorRegistro MontadorColunas(const QString& tabela, const QStringList& colunas, const QStringList& chave,
                                 const QHash<QString, int>& decimais = {});
// The import fields of a kind: the file's positions and the same columns, numbers read as
// digits with the same implied decimals.
QList<CampoImportacao> CamposImportacao(const QString& tabela, const QStringList& colunas,
                                        const QHash<QString, int>& decimais = {});

MontadorRegistro MontadorBens();
// The assets of the login company in the year (inicial: the year's first day YYYYMMDD).
SelecaoIN86 SelecaoBens(int tipo, const QString& unidade, const QString& inicial, const QString& final);
ConfigGerador ConfigBens();

// The 271-character line with its dates YYYYMMDD; the window gives the year.
LayoutImportacao LayoutImportacaoBens();

}  // namespace vexqz::in86
