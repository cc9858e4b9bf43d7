// The web build's locale, linked in with --pre-js: the browser's language (navigator.language)
// becomes $LANG, which Device reads as it does on the desktop, "pt-BR" as "pt_BR.UTF-8" and a
// script subtag after an "@" ("zh-Hant" as "zh.UTF-8@Hant").
Module['preRun'] = [].concat(Module['preRun'] || [], () => {
  let locale;
  try {
    locale = new Intl.Locale(navigator.language || 'en');
  } catch (error) {
    return;  // no language the browser can name: Device says "Unknown"
  }
  ENV['LANG'] = locale.language + (locale.region ? '_' + locale.region : '') + '.UTF-8' +
                (locale.script ? '@' + locale.script : '');
});
