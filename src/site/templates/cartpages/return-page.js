function gup( name )
{
  name = name.replace(/[\[]/,"\\\[").replace(/[\]]/,"\\\]");
  var regexS = "[\\?&]"+name+"=([^&#]*)";
  var regex = new RegExp( regexS );
  var results = regex.exec( window.location.href );
  if( results == null )
    return "";
  else
    return results[1];
}
//////////////////
// Only a page number leads back: anything else in the address stays out of
// the links the buttons build.
var returnIndex = gup( 'index' );
if (!/^[0-9]+$/.test(returnIndex) || returnIndex  < 1 ){returnIndex = ""; }
var returnAlbum = gup( 'album' );
if (!/^[0-9]+$/.test(returnAlbum) || returnAlbum  < 1 ){returnAlbum = ""; }
////////////////////
