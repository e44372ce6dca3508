// The garden: one planted bed under each icon.
Garden.start((icons) => icons, 100);
