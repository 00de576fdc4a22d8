"""The search form of a name, upper case without accents, as the triggers of
the template keep it (BENEFICIARIOS, dependants without a CPF)."""

DOBRAS = [("ÀÁÂÃÄÅàáâãäå", "A"), ("ÈÉÊËèéêë", "E"), ("ÌÍÎÏìíîï", "I"), ("ÒÓÔÕÖòóôõö", "O"),
          ("ÙÚÛÜùúûü", "U"), ("Çç", "C"), ("Ññ", "N"), ("Ýýÿ", "Y")]


def dobra_acentos(var):
    """PSQL lines that take the accents off the variable `var`.

    Most names are plain ASCII: the fold runs only when a character takes more
    than one byte in UTF-8, since every REPLACE is paid on each insert and
    update."""
    linhas = ["    IF (OCTET_LENGTH(CAST(%s AS VARCHAR(150) CHARACTER SET UTF8)) > CHAR_LENGTH(%s)) THEN" % (var, var),
              "    BEGIN"]
    for letras, base in DOBRAS:
        for letra in letras:
            linhas.append("        %s = REPLACE(%s, '%s', '%s');" % (var, var, letra, base))
    linhas.append("    END")
    return "\n".join(linhas)
