#pragma once
// The imports of the acquisition documents from the host for one unit and period: energy,
// water and gas documents and communication documents from the receiving module's receipts
// (one PIS/Pasep and one Cofins row per tax situation of the receipt's lines), transport
// documents from the freight entries and the receipts (one PIS/Pasep row and one Cofins row
// from the lines whose fiscal code recovers that tax).
//
// The participants the documents name are created first; a document whose participant cannot
// be created is not written and is named in the result. Every other document replaces the one
// stored under its key with all its rows (processes included) in one transaction, so a failure
// keeps the old one. A record locked by another station stops the run.
#include <QString>
#include <QStringList>

#include "sped/registers/documents/DocumentoPisCofins.h"

class QWidget;

namespace vexqz::docs {

struct ParametrosImportacao {
    QString unidade;                 // 8 characters
    QString dataInicial, dataFinal;  // YYYYMMDD, both ends included
    // Receipts of model 55 whose nature of operation lies in the range are taken too.
    bool modelo55 = false;
    QString naturezaInicial, naturezaFinal = QStringLiteral("ZZZZZZZZ");
    QString bcCred;                  // credit-base code of every tax row (energy; communication "13")
    // Transport: documents issued by the company, by third parties.
    bool propria = true, terceiros = true;
};

struct ResultadoImportacao {
    int documentos = 0;         // written
    int ignorados = 0;          // passed over: held by the goods-note register
    int falhas = 0;             // failed (the old document kept)...
    QStringList naoGravados;    // ...each with the cause, told once at the end of the run
    QStringList semParticipante;  // not written: their participant could not be created
    bool interrompida = false;
    bool vazia = false;         // nothing selected
};

// The models each import takes (model 55 only by nature range).
QStringList modelosEnergia();
QStringList modelosComunicacao();
QStringList modelosTransporte();
// The stored CT-e type of a host CT-e purpose: "1" -> "0", "2" -> "1", "3" -> "2", else "0".
QString tipoCteDaFinalidade(const QString& finalidade);
// A host number as stored: the last nine of zeros and the trimmed number.
QString numeroArmazenado(const QString& numero);
// The entry date: the arrival date, or the emission date when there is none.
QString dataEntrada(const QString& chegada, const QString& emissao);

ResultadoImportacao importaEnergia(const ParametrosImportacao& p, QWidget* janela = nullptr);
ResultadoImportacao importaComunicacao(const ParametrosImportacao& p, QWidget* janela = nullptr);
ResultadoImportacao importaTransporte(const ParametrosImportacao& p, QWidget* janela = nullptr);

}  // namespace vexqz::docs
