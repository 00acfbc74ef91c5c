// Every picture the forms, menus, toolbars and reports name, written as they name it (some with
// the ".\" prefix, each in its own letter case). pictures/ holds one file for each; lookups
// ignore the prefix and the letter case. tools/draw_pictures.cpp draws them all.
#pragma once

#include <QString>
#include <array>
#include <string_view>

namespace qzpictures {

// Pictures the forms describe without naming a file; these are the names this program uses.
inline constexpr std::string_view kBackground = ".\\Fondo.jpg";      // stretched behind every panel
inline constexpr std::string_view kAgencyLogo = ".\\logo_ktv.jpg";   // the agency's logo on the return panels
inline constexpr std::string_view kCoatOfArms = ".\\logoTarel.jpg";  // the province's coat of arms
inline constexpr std::string_view kReturnFormPicture =
    ".\\FormularioDDJJ.jpg";  // the return form, on the about panel
inline constexpr std::string_view kWindowIcon = "korvat.ico";

// A name above as the forms' picture setters take it.
inline QString pictureName(std::string_view name) {
    return QString::fromUtf8(name.data(), qsizetype(name.size()));
}

inline constexpr std::array kAll = {
    // Button pictures of the forms.
    std::string_view(".\\Grabar.jpg"),
    std::string_view(".\\Cancelar2.bmp"),
    std::string_view(".\\Borrar2.bmp"),
    std::string_view(".\\Borrar_p1.jpg"),
    std::string_view(".\\Buscar4.jpg"),
    std::string_view("Buscar3.jpg"),
    std::string_view(".\\Continuar1.bmp"),
    std::string_view(".\\Detalle.jpg"),
    std::string_view(".\\GenerarArchivo.jpg"),
    std::string_view(".\\Generar Archivo1.bmp"),
    std::string_view(".\\Importar.jpg"),
    std::string_view(".\\Imprimir1.bmp"),
    std::string_view(".\\Modificar2.jpg"),
    std::string_view(".\\Nuevo1.bmp"),
    std::string_view(".\\Presentada2.bmp"),
    std::string_view(".\\Rectificativa2.bmp"),
    std::string_view(".\\Refrescar1.jpg"),
    std::string_view(".\\Seleccionar.jpg"),
    std::string_view(".\\Trabajar con DDJJ1.bmp"),
    std::string_view(".\\Word2007.bmp"),
    std::string_view(".\\Zoom1.jpg"),
    // The legal-documents panel's buttons.
    std::string_view(".\\1Codi.jpg"),
    std::string_view(".\\1Ley Fiscal.jpg"),
    std::string_view(".\\1DectReg.jpg"),
    std::string_view(".\\1ResolGral.jpg"),
    std::string_view(".\\Nomenclador.jpg"),
    std::string_view(".\\1Estruct. Import.jpg"),
    // The links panel's logos (the province's and the agency's also head the printed return).
    std::string_view(".\\logoTarel.jpg"),
    std::string_view(".\\logo_ktv.jpg"),
    std::string_view(".\\logo_afip.jpg"),
    std::string_view(".\\logo_Anses.JPG"),
    // The default toolbar.
    std::string_view("Cut.bmp"),
    std::string_view("Copy.bmp"),
    std::string_view("Paste.bmp"),
    std::string_view("Paint.bmp"),
    std::string_view("Help.bmp"),
    // Form pictures, icon and backgrounds.
    std::string_view(".\\logo-Pamox1.jpg"),
    std::string_view(".\\DETERMINACION.jpg"),
    kReturnFormPicture,
    kBackground,
    kWindowIcon,
};

}  // namespace qzpictures
