#pragma once

#include <functional>

#include <QString>
#include <QStringList>

#include "persistence/InstrucaoSql.h"

namespace zorv {

class TArquivoConferido;

/// Builds the catalogue "Zorv.FDB" and the declaration template
/// "ZORV2013PD.FDB" from the scripts compiled in from schema/ when they are
/// missing from the data folder, so a new machine needs no shipped database.
/// A file is built under a temporary name and renamed only once every
/// statement ran and VERSAO reads (2013, 120); any failure removes the
/// temporary file and raises fb::FbError. A built template records the
/// current revision of its definitions (TAtualizacaoDefinicoes).
class ConstrutorBancos {
public:
    static const QString NomeCatalogo; // "Zorv.FDB"
    static const QString NomeModelo;   // "ZORV2013PD.FDB"
    static constexpr int AnoVersao = 2013;
    static constexpr int NumeroVersao = 120;

    /// The moments of a file's build a test may stop at.
    enum class Etapa { Criado, ScriptExecutado, VersaoGravada, EscritaForcada, Renomeado };
    using AoAvancar = std::function<void(Etapa)>;
    /// Its statements (the version written), on the catalogue and the template.
    static InstrucoesSql Instrucoes();
    /// Tests: told at each moment of every build; empty stops telling.
    static void SetAoAvancar(AoAvancar aoAvancar);

    /// Works in `pasta`; the data folder of the program when empty.
    explicit ConstrutorBancos(const QString& pasta = QString());

    /// Finishes or undoes a replacement of databases a crash cut short
    /// (TSubstituicaoDados::Recupera), writes the catalogue rows a crashed import left pending
    /// (TCatalogoPendente::Recupera), removes the folder's leftovers
    /// (removeSobras) and a cut repair's (removeSobrasReparo) and, in the
    /// program's data folder, the recorded temporary files of runs that are
    /// gone (TTemporariosRegistrados::Limpa), then builds
    /// whichever of the two files is missing (names compared without regard
    /// to case; a file built is vouched for, `TSelosBanco`) and brings a
    /// template already there, once the door passed it, up to the current
    /// definitions (TAtualizacaoDefinicoes; a failure is only logged).
    /// Returns the names of the files it built.
    QStringList constroiFaltantes();
    /// The same, with any failure told in `motivo` (the engine's message when
    /// it comes from the engine) instead of thrown.
    bool constroiFaltantes(QString& motivo);

    /// Removes from `pasta` (not its subfolders) the regular files left by a
    /// crash under the program's own temporary names: the builder's
    /// "<name>.<pid>.novo", the template copy's "<name>.<pid>.copia", the
    /// envelope's "<name>.<pid>.envelope", the import's working copy
    /// "<name>.<pid>.importacao" and the writer's
    /// "<name>.DEC.<pid>.XXXXXX". A file whose process still runs is another
    /// run's work and stays;
    /// nothing else is touched. Returns the names removed.
    static QStringList removeSobras(const QString& pasta);
    /// The folders whose backup leftovers the start removes: the program's
    /// backup folder and those of the settings' default and last backups.
    static QStringList pastasDeCopia();

    /// Removes from the working folder `pastaTemp` what a repair (or the
    /// check of a suspect file before it is opened) of a program that no
    /// longer runs left there: its files "<name>.<pid>.<run>.FDB"
    /// (".GBK", ".FBK", ".CONTA.FDB", ".NOVO.FDB") and its child steps' folders
    /// "reparo-<pid>-XXXXXX". Work of a running process stays; links are
    /// neither followed nor removed. Returns the names removed.
    static QStringList removeSobrasReparo(const QString& pastaTemp);

    /// Builds the file at `destino` (which must not exist) from the scripts.
    static void constroiCatalogo(const QString& destino);
    static void constroiModelo(const QString& destino);
    /// Runs the scripts (resource or file paths) in order into a new file at
    /// `destino`, sets the version row and renames the file into place.
    static void constroi(const QString& destino, const QStringList& scripts);

    /// The scripts of each file, in the order they run.
    static QStringList scriptsCatalogo();
    static QStringList scriptsModelo();

private:
    /// The template the door passed brought up to the current definitions
    /// (`TAtualizacaoDefinicoes`; a failure is only logged).
    static void atualizaDefinicoes(const TArquivoConferido& modelo);

    QString m_pasta;
};

} // namespace zorv
